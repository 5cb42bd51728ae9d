// Runs inside the console tier's virtual machine: prints the font and the
// Unicode map of the Linux console on standard input as one line of hex
// ("width height count:glyph bytes:map pairs", the pairs sorted), so that
// the font before a run can be compared with the font after it.
//
//   orv_console_probe                  prints the font and map
//   orv_console_probe -n PROGRAM ...   runs PROGRAM without the capability
//                                      to configure terminals, so that only
//                                      the console it controls lets it
//                                      change the font
#include <linux/capability.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    if (argc > 2 && std::string_view(argv[1]) == "-n") {
        // Out of the bounding set (for what PROGRAM execs) and out of the
        // permitted and effective sets now.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        std::array<__user_cap_data_struct, 2> caps{};
        if (::prctl(PR_CAPBSET_DROP, CAP_SYS_TTY_CONFIG, 0, 0, 0) != 0 ||
            ::syscall(SYS_capget, &header, caps.data()) != 0) {
            std::perror("capabilities");
            return 1;
        }
        for (__user_cap_data_struct& c : caps) c.inheritable = 0;
        caps[0].effective &= ~(1U << CAP_SYS_TTY_CONFIG);
        caps[0].permitted &= ~(1U << CAP_SYS_TTY_CONFIG);
        if (::syscall(SYS_capset, &header, caps.data()) != 0) {
            std::perror("capset");
            return 1;
        }
        ::execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        return 127;
    }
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
