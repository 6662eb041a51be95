#pragma once
// LabelText: the text of a label (ui::Text::text). It reads as a const std::string and is
// assigned like one; what it adds is a count of changes across all labels (Revision), so that
// the layout pass, which sizes bubbles to their text, learns that some label changed without
// comparing every label every frame (ui/layout.h). Assigning the text it already holds is no
// change. Main thread only, like the rest of the UI.
#include <atomic>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace engine::ui {

class LabelText {
 public:
  LabelText() = default;
  LabelText(std::string text) : value_(std::move(text)) {}  // NOLINT: a label's text reads as a string
  LabelText(std::string_view text) : value_(text) {}        // NOLINT
  LabelText(const char* text) : value_(text) {}             // NOLINT
  // A copy is another label with the same text, not a change of this one.
  LabelText(const LabelText&) = default;
  LabelText& operator=(const LabelText& other) { return *this = std::string_view(other.value_); }

  LabelText& operator=(std::string text) {
    if (text != value_) {
      value_ = std::move(text);
      Changed();
    }
    return *this;
  }
  LabelText& operator=(std::string_view text) {
    if (text != value_) {
      value_.assign(text);
      Changed();
    }
    return *this;
  }
  LabelText& operator=(const char* text) { return *this = std::string_view(text); }
  LabelText& operator+=(std::string_view more) {
    if (!more.empty()) {
      value_ += more;
      Changed();
    }
    return *this;
  }

  [[nodiscard]] const std::string& str() const noexcept { return value_; }
  operator const std::string&() const noexcept { return value_; }  // NOLINT
  operator std::string_view() const noexcept { return value_; }    // NOLINT

  [[nodiscard]] bool empty() const noexcept { return value_.empty(); }
  [[nodiscard]] std::size_t size() const noexcept { return value_.size(); }
  [[nodiscard]] std::size_t length() const noexcept { return value_.size(); }
  [[nodiscard]] const char* c_str() const noexcept { return value_.c_str(); }
  [[nodiscard]] const char* data() const noexcept { return value_.data(); }
  [[nodiscard]] std::string::const_iterator begin() const noexcept { return value_.begin(); }
  [[nodiscard]] std::string::const_iterator end() const noexcept { return value_.end(); }
  [[nodiscard]] char operator[](std::size_t i) const noexcept { return value_[i]; }
  [[nodiscard]] char front() const noexcept { return value_.front(); }
  [[nodiscard]] char back() const noexcept { return value_.back(); }
  [[nodiscard]] std::size_t find(std::string_view what, std::size_t from = 0) const noexcept {
    return value_.find(what, from);
  }
  [[nodiscard]] std::size_t find(char what, std::size_t from = 0) const noexcept { return value_.find(what, from); }
  [[nodiscard]] std::string substr(std::size_t from, std::size_t count = std::string::npos) const {
    return value_.substr(from, count);
  }
  [[nodiscard]] bool starts_with(std::string_view s) const noexcept { return value_.starts_with(s); }
  [[nodiscard]] bool ends_with(std::string_view s) const noexcept { return value_.ends_with(s); }
  [[nodiscard]] bool contains(std::string_view s) const noexcept { return value_.find(s) != std::string::npos; }

  friend bool operator==(const LabelText& a, const LabelText& b) noexcept { return a.value_ == b.value_; }
  friend bool operator==(const LabelText& a, std::string_view b) noexcept { return a.value_ == b; }
  friend bool operator==(const LabelText& a, const std::string& b) noexcept { return a.value_ == b; }
  friend bool operator==(const LabelText& a, const char* b) noexcept { return a.value_ == b; }
  friend std::string operator+(const LabelText& a, std::string_view b) { return a.value_ + std::string(b); }
  friend std::string operator+(std::string_view a, const LabelText& b) { return std::string(a) + b.value_; }
  friend std::string operator+(const LabelText& a, const char* b) { return a.value_ + b; }
  friend std::string operator+(const char* a, const LabelText& b) { return a + b.value_; }
  friend std::string operator+(const LabelText& a, const std::string& b) { return a.value_ + b; }
  friend std::string operator+(const std::string& a, const LabelText& b) { return a + b.value_; }
  friend std::ostream& operator<<(std::ostream& out, const LabelText& text) { return out << text.value_; }

  /// Grows with every change of any label's text.
  [[nodiscard]] static std::uint64_t Revision() noexcept { return revision_.load(std::memory_order_relaxed); }

 private:
  static void Changed() noexcept { revision_.fetch_add(1, std::memory_order_relaxed); }

  std::string value_;
  inline static std::atomic<std::uint64_t> revision_{0};
};

}  // namespace engine::ui
