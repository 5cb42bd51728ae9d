// Runs inside the console tier's virtual machine: prints the font and the
// Unicode map of the Linux console on standard input as one line of hex
// ("width height count:glyph bytes:map pairs", the pairs sorted), so that
// the font before a run can be compared with the font after it.
#include <linux/kd.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cstdio>
#include <vector>

int main() {
    constexpr unsigned MAX_GLYPHS = 512;
    constexpr unsigned MAX_SIZE = 32;
    std::vector<unsigned char> data(MAX_GLYPHS * MAX_SIZE * (MAX_SIZE / 8));
    console_font_op op{};
    op.op = KD_FONT_OP_GET;
    op.width = MAX_SIZE;
    op.height = MAX_SIZE;
    op.charcount = MAX_GLYPHS;
    op.data = data.data();
    if (::ioctl(0, KDFONTOP, &op) != 0) {
        std::perror("KDFONTOP");
        return 1;
    }
    std::vector<unipair> pairs(16384);
    unimapdesc desc{static_cast<unsigned short>(pairs.size()), pairs.data()};
    if (::ioctl(0, GIO_UNIMAP, &desc) != 0) {
        std::perror("GIO_UNIMAP");
        return 1;
    }
    pairs.resize(desc.entry_ct);
    std::sort(pairs.begin(), pairs.end(), [](const unipair& a, const unipair& b) {
        return a.unicode != b.unicode ? a.unicode < b.unicode : a.fontpos < b.fontpos;
    });
    std::printf("%u %u %u:", op.width, op.height, op.charcount);
    const std::size_t bytes = op.charcount * 32 * ((op.width + 7) / 8);
    for (std::size_t i = 0; i < bytes; ++i) std::printf("%02x", data[i]);
    std::printf(":");
    for (const unipair& p : pairs) std::printf("%04x%03x", p.unicode, p.fontpos);
    std::printf("\n");
    return 0;
}
