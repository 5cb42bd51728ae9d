// What a terminal sends, through the terminal backend's own key input: the
// decoder made with a real terminal database entry's key strings (xterm,
// the Linux console, rxvt-unicode, GNU screen, tmux, or none) and a UTF-8
// or 8-bit locale, its bytes arriving in reads of any size, some of them
// after a pause longer than the Esc delay.
//
// Checked on every input: each key takes at least one byte and every byte
// goes to exactly one key (memory errors stop the fuzzer by themselves);
// and while no read comes late, the keys do not depend on how the bytes were
// split into reads: the same bytes read all at once give the same keys.
#include <fuzzer/FuzzedDataProvider.h>
#include <term.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_keys.h"

namespace {

constexpr std::array<const char*, 5> ENTRIES = {"xterm-256color", "linux", "rxvt-unicode-256color",
                                                "screen", "tmux-256color"};

// Each entry's key strings, read once; the last is an entry with none.
std::vector<std::vector<orv::KeyString>> key_tables;

void load_key_tables() {
    for (const char* name : ENTRIES) {
        int error = 0;
        if (setupterm(name, -1, &error) != 0) {
            std::fprintf(stderr, "fuzz_terminal_keys: no terminal database entry %s\n", name);
            std::abort();
        }
        key_tables.push_back(orv::database_key_strings());
        del_curterm(cur_term);
    }
    key_tables.emplace_back();
}

// One read: its bytes, and whether it comes after the Esc delay has passed.
struct Read {
    std::vector<uint8_t> bytes;
    bool late = false;
};

[[noreturn]] void fail(const char* what, const std::vector<Read>& reads) {
    std::fprintf(stderr, "terminal keys: %s; reads:", what);
    for (const Read& r : reads) {
        std::fprintf(stderr, " [%s", r.late ? "late " : "");
        for (uint8_t b : r.bytes) std::fprintf(stderr, "%02x", b);
        std::fprintf(stderr, "]");
    }
    std::fprintf(stderr, "\n");
    std::abort();
}

// The keys the backend's input hands out for `reads`, in order. A read is
// given whole where there is room for it, else in parts as room is made; a
// late read answers the first request for more with "nothing came", as the
// Esc delay's poll does.
std::vector<uint16_t> keys_of(orv::KeyInput& input, const std::vector<Read>& reads) {
    std::vector<uint16_t> keys;
    std::size_t next = 0;    // the read being given
    std::size_t offset = 0;  // its bytes given so far
    bool waited = false;     // its pause has been seen
    std::size_t given = 0;
    std::size_t total = 0;
    for (const Read& r : reads) total += r.bytes.size();
    auto skip_done = [&]() {
        while (next < reads.size() && offset == reads[next].bytes.size()) {
            ++next;
            offset = 0;
            waited = false;
        }
    };
    auto give = [&]() {
        skip_done();
        if (next >= reads.size()) return false;
        if (input.full()) fail("asked for more with the buffer full", reads);
        const std::span<uint8_t> room = input.room();
        const std::vector<uint8_t>& b = reads[next].bytes;
        const std::size_t n = std::min(room.size(), b.size() - offset);
        std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(offset), n, room.begin());
        input.received(n);
        offset += n;
        given += n;
        return true;
    };
    auto more = [&]() {
        skip_done();
        if (next < reads.size() && reads[next].late && offset == 0 && !waited) {
            waited = true;
            return false;
        }
        return give();
    };
    for (;;) {
        // The key wait blocks until something arrives, however late.
        if (input.empty()) {
            skip_done();
            if (next < reads.size()) waited = true;
            if (!give()) break;
        }
        const std::size_t taken_before = given - input.pending();
        keys.push_back(input.next_key(more));
        const std::size_t taken_after = given - input.pending();
        if (taken_after <= taken_before) fail("a key that took no byte", reads);
    }
    if (given != total || !input.empty()) fail("bytes left untaken", reads);
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    load_key_tables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const bool utf8 = in.ConsumeBool();
    const auto table = in.ConsumeIntegralInRange<std::size_t>(0, key_tables.size() - 1);
    // The reads: a length byte (with the top bit: late), then that many
    // bytes, until the input runs out.
    std::vector<Read> reads;
    std::size_t bytes = 0;
    while (in.remaining_bytes() > 0 && bytes < 4096) {
        const auto head = in.ConsumeIntegral<uint8_t>();
        Read r;
        r.late = (head & 0x80) != 0;
        r.bytes = in.ConsumeBytes<uint8_t>(static_cast<std::size_t>(head & 0x7F) + 1);
        bytes += r.bytes.size();
        reads.push_back(std::move(r));
    }
    const orv::KeyDecoder decoder(utf8, key_tables[table]);

    orv::KeyInput as_read(decoder);
    const std::vector<uint16_t> keys = keys_of(as_read, reads);

    // The same bytes, none late, split as read and all at once.
    bool any_late = false;
    std::vector<Read> in_time = reads;
    Read whole;
    for (Read& r : in_time) {
        any_late = any_late || r.late;
        r.late = false;
        whole.bytes.insert(whole.bytes.end(), r.bytes.begin(), r.bytes.end());
    }
    orv::KeyInput split(decoder);
    const std::vector<uint16_t> split_keys = any_late ? keys_of(split, in_time) : keys;
    orv::KeyInput at_once(decoder);
    const std::vector<uint16_t> whole_keys = keys_of(at_once, {whole});
    if (split_keys != whole_keys) {
        std::size_t i = 0;
        while (i < split_keys.size() && i < whole_keys.size() && split_keys[i] == whole_keys[i])
            ++i;
        std::fprintf(stderr, "key %zu: %04x as read, %04x at once (%s, entry %zu)\n", i,
                     i < split_keys.size() ? split_keys[i] : 0xFFFFu,
                     i < whole_keys.size() ? whole_keys[i] : 0xFFFFu, utf8 ? "UTF-8" : "8-bit",
                     table);
        fail("the keys depend on how the bytes were split", in_time);
    }
    return 0;
}
