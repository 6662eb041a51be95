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

  friend bool operator==(const LabelText& a, const LabelText& b) noexcept { return a.value_ == b.value_; }
  friend bool operator==(const LabelText& a, std::string_view b) noexcept { return a.value_ == b; }
  friend bool operator==(const LabelText& a, const std::string& b) noexcept { return a.value_ == b; }
  friend bool operator==(const LabelText& a, const char* b) noexcept { return a.value_ == b; }
  friend std::string operator+(const LabelText& a, std::string_view b) { return a.value_ + std::string(b); }
  friend std::string operator+(std::string_view a, const LabelText& b) { return std::string(a) + b.value_; }
  friend std::ostream& operator<<(std::ostream& out, const LabelText& text) { return out << text.value_; }

  /// Grows with every change of any label's text.
  [[nodiscard]] static std::uint64_t Revision() noexcept { return revision_.load(std::memory_order_relaxed); }

 private:
  static void Changed() noexcept { revision_.fetch_add(1, std::memory_order_relaxed); }

  std::string value_;
  inline static std::atomic<std::uint64_t> revision_{0};
};

}  // namespace engine::ui
