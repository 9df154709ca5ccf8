#pragma once
// Moves data across the native boundary: copies native structures, arrays and texts into plain values, and builds
// native copies of values in blocks from the C heap that the caller frees with `free` (or `freeArrArr`).

#include "engines/score/render_tree.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <type_traits>

namespace pellomar {

class PtrConvert {
public:
    template <class T>
    using ConvertDelegate = std::function<T(const void* ptr)>;

    static void* Add(const void* ptr, int32_t offset) {
        return reinterpret_cast<void*>(reinterpret_cast<intptr_t>(ptr) + offset);
    }

    template <class T>
    static T PtrToStructure(const void* ptr) {
        T value;
        std::memcpy(&value, ptr, sizeof(T));
        return value;
    }

    template <class T>
    static void StructureToPtr(const T& obj, void* ptr, bool fDeleteOld = false) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::memcpy(ptr, &obj, sizeof(T));
    }
    template <class T>
    static void StructureToPtr(const Array<T>& objArr, void* ptr, bool fDeleteOld = false) {
        for (size_t i = 0; i < objArr.size(); ++i)
            StructureToPtr(objArr[i], Add(ptr, static_cast<int32_t>(i * sizeof(T))));
    }

    /// `length` elements read at the native element's stride; null for a null pointer or a length of 0. The element
    /// converter may be a delegate, a function or a lambda; an empty delegate copies the bytes.
    template <class Managed, class Native = Managed, class Convert = ConvertDelegate<Managed>>
    static Array<Managed> convertGenericArr(const void* ptr, int32_t length, const Convert& callBack = {}) {
        if (!ptr || length <= 0) return {};
        if constexpr (std::is_same_v<Convert, ConvertDelegate<Managed>> && sizeof(Managed) == sizeof(Native) &&
                      std::is_trivially_copyable_v<Managed>)
            if (!callBack) return block<Managed>(ptr, length);
        std::vector<Managed> out;
        out.reserve(static_cast<size_t>(length));
        for (int32_t i = 0; i < length; ++i) {
            const void* at = static_cast<const char*>(ptr) + static_cast<size_t>(i) * sizeof(Native);
            if constexpr (std::is_same_v<Convert, ConvertDelegate<Managed>>) {
                if (callBack) out.push_back(callBack(at));
                else out.push_back(PtrToStructure<Managed>(at));
            } else {
                out.push_back(callBack(at));
            }
        }
        return Array<Managed>(std::move(out));
    }

    static Array<int> convertIntArr(const void* ptr, int32_t length) { return block<int>(ptr, length); }
    static Array<float> convertFloatArr(const void* ptr, int32_t length) { return block<float>(ptr, length); }

    /// An empty text for a null pointer.
    static std::string convertString(const void* ptr) {
        return ptr ? std::string(static_cast<const char*>(ptr)) : std::string();
    }

    /// A new native copy of the array (an allocation even when it is empty); the caller frees it.
    template <class T>
    static T* unConvertArr(const Array<T>& arr, bool fDeleteOld = false) {
        T* block = static_cast<T*>(std::malloc(std::max<size_t>(arr.size() * sizeof(T), 1)));
        if (!block) throw std::bad_alloc();
        if (!arr.empty()) std::memcpy(block, arr.vector().data(), arr.size() * sizeof(T));
        return block;
    }

    /// A table of row pointers, a null row giving a null pointer; free it with `freeArrArr`.
    template <class T>
    static T** unConvertArrArr(const Array<Array<T>>& arr, bool fDeleteOld = false) {
        T** table = static_cast<T**>(std::calloc(std::max<size_t>(arr.size(), 1), sizeof(T*)));
        if (!table) throw std::bad_alloc();
        for (size_t i = 0; i < arr.size(); ++i)
            if (arr[i]) table[i] = unConvertArr(arr[i]);
        return table;
    }
    template <class T>
    static void freeArrArr(T** table, size_t rows) {
        if (!table) return;
        for (size_t i = 0; i < rows; ++i) std::free(table[i]);
        std::free(table);
    }

private:
    template <class T>
    static Array<T> block(const void* ptr, int32_t length) {
        if (!ptr || length <= 0) return {};
        std::vector<T> out(static_cast<size_t>(length));
        std::memcpy(out.data(), ptr, sizeof(T) * out.size());
        return Array<T>(std::move(out));
    }
};

} // namespace pellomar
