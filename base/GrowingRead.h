// base/GrowingRead.h: reading a text through a call that cuts it to the buffer it is
// given (window texts, list and tree labels, INI values), in as many tries as it takes.
#pragma once
#include <cstddef>
#include <string>

// read(buffer, size) stores at most size bytes of the text at buffer and returns how many it
// stored. A text that ends `slack` or fewer bytes short of the buffer's end may have been cut
// (what the call keeps back: a terminator, a double-byte character dropped whole), so it is
// read again with twice the room; the first buffer holds `size` bytes.
template <class Read>
std::string GrowingRead(std::size_t size, std::size_t slack, Read read)
{
    std::string text(size, '\0');
    for (;;) {
        std::size_t stored = read(&text[0], text.size());
        if (stored + slack < text.size()) {
            text.resize(stored);
            return text;
        }
        text.assign(text.size() * 2, '\0');
    }
}
