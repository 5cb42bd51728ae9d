/* A program that already has its screens: it reads arrow keys from its
   terminal and answers each with the next of the replies in a file (each a
   32-bit length, then that many bytes), one write a key, until Alt+0.
   bench/key_cpu.py measures the CPU of a key of orv against this.

   usage: plain_writer REPLIES */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    FILE* f = fopen(argv[1], "rb");
    if (f == NULL) return 2;
    size_t count = 0, room = 0;
    char** reply = NULL;
    uint32_t* size = NULL;
    uint32_t n = 0;
    while (fread(&n, sizeof n, 1, f) == 1) {
        if (count == room) {
            room = room ? 2 * room : 64;
            reply = realloc(reply, room * sizeof *reply);
            size = realloc(size, room * sizeof *size);
        }
        reply[count] = malloc(n ? n : 1);
        if (fread(reply[count], 1, n, f) != n) return 2;
        size[count++] = n;
    }
    fclose(f);
    if (count < 2) return 2;
    struct termios saved, raw;
    tcgetattr(0, &saved);
    raw = saved;
    raw.c_lflag &= ~(tcflag_t)(ICANON | ECHO);
    raw.c_oflag &= ~(tcflag_t)OPOST;
    tcsetattr(0, TCSANOW, &raw);
    if (write(1, reply[0], size[0]) < 0) return 1;
    size_t next = 0;
    char in[256];
    size_t have = 0;
    for (;;) {
        const ssize_t got = read(0, in + have, sizeof in - have);
        if (got <= 0) break;
        have += (size_t)got;
        size_t at = 0;
        while (have - at >= 2) {
            if (in[at] == 0x1b && in[at + 1] == '0') goto done; /* Alt+0 */
            if (have - at < 3) break;
            /* Reply 0 is the first frame; the keys' replies go round. */
            const size_t k = 1 + next++ % (count - 1);
            for (size_t sent = 0; sent < size[k];) {
                const ssize_t w = write(1, reply[k] + sent, size[k] - sent);
                if (w <= 0) goto done;
                sent += (size_t)w;
            }
            at += 3;
        }
        memmove(in, in + at, have - at);
        have -= at;
    }
done:
    tcsetattr(0, TCSANOW, &saved);
    return 1;
}
