#pragma once

#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace bw {

// A text member of a record, or no value (absent from the JSON, or null). Sixteen bytes: a decoded list keeps
// its characters in the list's arena and only points at them; any other string, a copy included, owns its
// characters on the heap, so a copy taken out of a list outlives the list.
class String {
public:
    String() = default;
    String(std::nullopt_t) {}
    String(std::string_view text) { Assign(text); }
    String(const char* text) : String(std::string_view(text)) {}
    String(const std::string& text) : String(std::string_view(text)) {}
    String(const String& other) {
        if (other) {
            Assign(*other);
        }
    }
    String(String&& other) noexcept
        : _data(std::exchange(other._data, nullptr)), _size(other._size),
          _owned(std::exchange(other._owned, 0)) {}
    String& operator=(const String& other) {
        if (this != &other) {
            String copy(other);
            Swap(copy);
        }
        return *this;
    }
    String& operator=(String&& other) noexcept {
        String moved(std::move(other));
        Swap(moved);
        return *this;
    }
    ~String() { reset(); }

    // The characters placed in `arena`, which must outlive the string; nothing is given back one by one.
    static String InArena(std::string_view text, std::pmr::memory_resource& arena) {
        String result;
        result._size = Size(text);
        char* data = static_cast<char*>(arena.allocate(result._size == 0 ? 1 : result._size, 1));
        Copy(data, text);
        result._data = data;
        return result;
    }

    bool has_value() const noexcept { return _data != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }
    std::string_view operator*() const noexcept { return {_data, _size}; }
    // s->size(), s->empty() and the like read the text.
    struct Arrow {
        std::string_view text;
        const std::string_view* operator->() const noexcept { return &text; }
    };
    Arrow operator->() const noexcept { return {**this}; }
    std::string_view value_or(std::string_view fallback) const noexcept { return *this ? **this : fallback; }

    void reset() noexcept {
        if (_owned != 0) {
            delete[] _data;
        }
        _data = nullptr;
        _size = 0;
        _owned = 0;
    }

    friend bool operator==(const String& a, const String& b) noexcept {
        return a.has_value() == b.has_value() && *a == *b;
    }

private:
    static std::uint32_t Size(std::string_view text) {
        if (text.size() > UINT32_MAX) {
            throw std::length_error("record text longer than 4 GiB");
        }
        return std::uint32_t(text.size());
    }
    void Assign(std::string_view text) {
        const std::uint32_t size = Size(text);
        char* data = new char[size == 0 ? 1 : size];
        Copy(data, text);
        reset();
        _data = data;
        _size = size;
        _owned = 1;
    }
    // An empty view may have no characters at all, which memcpy must not be handed.
    static void Copy(char* to, std::string_view text) {
        if (!text.empty()) {
            std::memcpy(to, text.data(), text.size());
        }
    }
    void Swap(String& other) noexcept {
        std::swap(_data, other._data);
        std::swap(_size, other._size);
        std::swap(_owned, other._owned);
    }

    const char* _data = nullptr;
    std::uint32_t _size = 0;
    std::uint32_t _owned = 0;
};

static_assert(sizeof(String) == 16);

} // namespace bw
