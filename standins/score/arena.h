#pragma once
// A bump allocator of zeroed memory: every record of one render result lives in one arena and goes with it.

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace pellomar::score {

class Arena {
public:
    template <class T>
    T* make(size_t count = 1) {
        if (count == 0) return nullptr;
        return static_cast<T*>(raw(sizeof(T) * count));
    }

    // Null for an empty text, as readers expect of a missing one.
    char* text(const std::string& s) {
        if (s.empty()) return nullptr;
        char* p = static_cast<char*>(raw(s.size() + 1));
        std::memcpy(p, s.data(), s.size());
        return p;
    }

    template <class T>
    T* copy(const std::vector<T>& values) {
        T* p = make<T>(values.size());
        if (p) std::memcpy(p, values.data(), sizeof(T) * values.size());
        return p;
    }

    size_t bytes() const { return used; }

private:
    void* raw(size_t size) {
        size = (size + 7) & ~size_t(7);
        if (size > kChunk / 4) {
            chunks.push_back(std::make_unique<std::byte[]>(size));
            used += size;
            return chunks.back().get();
        }
        if (!current || offset + size > kChunk) {
            chunks.push_back(std::make_unique<std::byte[]>(kChunk));
            current = chunks.back().get();
            offset = 0;
        }
        void* p = current + offset;
        offset += size;
        used += size;
        return p;
    }

    static constexpr size_t kChunk = 64 * 1024;
    std::vector<std::unique_ptr<std::byte[]>> chunks;
    std::byte* current = nullptr;
    size_t offset = 0;
    size_t used = 0;
};

} // namespace pellomar::score
