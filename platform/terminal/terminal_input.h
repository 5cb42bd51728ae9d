// Keys as the terminal backend reads them: the bytes of the terminal's reads
// gathered in a buffer, the first key decoded from its start, and, while the
// buffer holds only the beginning of a longer key, more bytes asked for
// (those that do not come within the Esc delay end the key as it stands).
// The reads themselves are the caller's, so that the same path can be driven
// without a terminal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

#include "platform/terminal/terminal_keys.h"

namespace orv {

class KeyInput {
public:
    // The most bytes held at once; a key is far shorter.
    static constexpr std::size_t CAPACITY = 256;

    explicit KeyInput(KeyDecoder decoder) : decoder_(std::move(decoder)) {}

    bool empty() const { return used_ == 0; }
    bool full() const { return used_ >= CAPACITY; }
    // The bytes held and not yet taken as a key.
    std::size_t pending() const { return used_; }
    // Where the next read puts its bytes (empty when full); received(n)
    // then says how many it put there.
    std::span<uint8_t> room() { return {bytes_.data() + used_, CAPACITY - used_}; }
    void received(std::size_t n) { used_ += n < CAPACITY - used_ ? n : CAPACITY - used_; }

    // The next key from the bytes held (KeyWord::NONE and nothing taken when
    // none are). `more()` reads what follows into room() within the Esc
    // delay and returns false when nothing came; it is called while the
    // bytes held begin a longer key and the buffer is not full.
    template <typename More>
    uint16_t next_key(More&& more) {
        if (used_ == 0) return 0;
        DecodedKey k = decoder_.decode({bytes_.data(), used_}, full());
        while (k.length == 0) {
            if (full() || !more()) {
                k = decoder_.decode({bytes_.data(), used_}, true);
                break;
            }
            k = decoder_.decode({bytes_.data(), used_}, full());
        }
        std::memmove(bytes_.data(), bytes_.data() + k.length, used_ - k.length);
        used_ -= k.length;
        return k.word;
    }

private:
    KeyDecoder decoder_;
    std::array<uint8_t, CAPACITY> bytes_{};
    std::size_t used_ = 0;
};

}  // namespace orv
