// What the command-line tools' libraries return: a value, or the one line that
// says why there is none. The program's edge prints that line after its own
// name and ends with the error status; nothing below it writes to standard
// error or picks a status.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace orv {

// `text` between single quotes, as a message shows what it was given.
inline std::string quoted(std::string_view text) {
    std::string q;
    q.reserve(text.size() + 2);
    q += '\'';
    q += text;
    q += '\'';
    return q;
}

// The reason a result holds no value: one line, without the program's name.
struct Error {
    std::string message;
};

// Either a T or an Error. Built from a T (the value) or from an Error, so that
// a Result<std::string> never confuses its text with its reason.
template <typename T>
class [[nodiscard]] Result {
public:
    // Implicit both ways: a function returns its value or its Error as it is.
    Result(T value) : held_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : held_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return held_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Preconditions: ok().
    const T& value() const& { return std::get<0>(held_); }
    T& value() & { return std::get<0>(held_); }
    T&& value() && { return std::get<0>(std::move(held_)); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    // Precondition: !ok().
    const std::string& error() const { return std::get<1>(held_).message; }

private:
    std::variant<T, Error> held_;
};

// The result of an operation that has nothing to hand back but its success.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }

    // Precondition: !ok().
    const std::string& error() const { return error_->message; }

private:
    std::optional<Error> error_;
};

using Status = Result<void>;

}  // namespace orv
