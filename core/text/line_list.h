#pragma once
// An ordered list of Shift-JIS lines with the tool's rules for their text.
//
// Reading (SetText): the text ends at the first NUL byte; CR LF, a lone CR and a lone LF each end
// a line; a break at the very end adds no empty last line. Writing (Text, WriteTo): every line
// followed by CR LF, the last one included; an empty list is an empty text. Reading and writing
// files by these rules: core/files/line_list_file.h.
//
// Lines are kept back to back in a few large blocks rather than one allocation each, so a list
// of millions of short lines costs little more than its text.

#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/sjis_string.h"

namespace tovalune {

class LineList {
  public:
    LineList() = default;
    LineList(std::initializer_list<std::string_view> lines);
    LineList(const LineList& other);
    LineList& operator=(const LineList& other);
    LineList(LineList&& other) noexcept;
    LineList& operator=(LineList&& other) noexcept;

    std::size_t Count() const { return lines_.size(); }
    bool Empty() const { return lines_.empty(); }

    // Line i (0-based). The view stays valid until the list is next changed.
    std::string_view operator[](std::size_t i) const;

    void Set(std::size_t i, std::string_view line);
    // Inserts before index i; i == Count() appends.
    void Insert(std::size_t i, std::string_view line);
    void Add(std::string_view line);
    void Clear();
    // Replaces the whole content by a copy of other's lines.
    void Assign(const LineList& other);
    void Swap(LineList& other) noexcept;

    // Replaces the content by the lines of the bytes, by the reading rules.
    void SetText(std::string_view bytes);
    // The bytes of the list by the writing rules.
    SjisString Text() const;
    // Hands the written form to write piece by piece, in order.
    void WriteTo(const std::function<void(std::string_view)>& write) const;

    friend bool operator==(const LineList& a, const LineList& b);

  private:
    const char* Store(std::string_view line);
    void StartBlock(std::size_t need);

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockSize_ = 0;  // capacity of blocks_.back()
    char* cursor_ = nullptr;     // the free space of blocks_.back()
    char* limit_ = nullptr;
    // Each entry points at a line's length (a varint) followed by its bytes.
    std::deque<const char*> lines_;
};

}  // namespace tovalune
