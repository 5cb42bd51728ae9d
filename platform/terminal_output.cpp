#include "platform/terminal_output.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>

#ifdef ORV_WRAP_WRITE
// The link routes every write of the program and of the statically linked
// screen library through __wrap_write (-Wl,--wrap=write); __real_write is
// the C library's own.
extern "C" ssize_t __real_write(int fd, const void* buf, size_t count);
#endif

namespace orv {

namespace {

// What the hook sees. File-scope because the write hook and signal handlers
// can reach nothing else; only the terminal backend's draw opens a batch.
volatile std::sig_atomic_t batch_fd = -1;
// Larger than any screen update (a full repaint is about 5 KB; a no-colour
// one with line-drawing switches about 8 KB); a batch that would overflow
// sends what it holds first.
std::array<char, 1 << 16> batch{};
std::size_t batch_used = 0;

ssize_t write_all(int fd, const char* data, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
#ifdef ORV_WRAP_WRITE
        const ssize_t n = __real_write(fd, data + done, count - done);
#else
        const ssize_t n = ::write(fd, data + done, count - done);
#endif
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

void send_batch() {
    const int fd = batch_fd;
    if (fd >= 0 && batch_used > 0) write_all(fd, batch.data(), batch_used);
    batch_used = 0;
}

}  // namespace

void begin_output_batch(int fd) {
#ifdef ORV_WRAP_WRITE
    batch_used = 0;
    batch_fd = fd;
#else
    (void)fd;
#endif
}

void end_output_batch() {
    send_batch();
    batch_fd = -1;
}

void abandon_output_batch() {
    batch_fd = -1;
}

}  // namespace orv

#ifdef ORV_WRAP_WRITE
extern "C" ssize_t __wrap_write(int fd, const void* buf, size_t count) {
    if (fd != orv::batch_fd || fd < 0) return __real_write(fd, buf, count);
    if (orv::batch_used + count > orv::batch.size()) {
        orv::send_batch();
        if (count > orv::batch.size())
            return orv::write_all(fd, static_cast<const char*>(buf), count);
    }
    std::memcpy(orv::batch.data() + orv::batch_used, buf, count);
    orv::batch_used += count;
    return static_cast<ssize_t>(count);
}
#endif
