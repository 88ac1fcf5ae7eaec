/*
 * Carries either a value or an error text out of a call. Both constructors are implicit, so a
 * function can simply return its value or an Error, and the caller asks ok() before it reads
 * either side.
 */
#pragma once
// Operations that can fail return their failure as a text, the form in which the page sees it.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace ostavel {

struct Error {
    std::string message;
};

template <class T>
class [[nodiscard]] Result {
public:
    // The index, not the type, picks the alternative.
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    // Moves the value out; reached through std::move(result).value().
    T&& value() && { return std::get<0>(std::move(state_)); }
    const std::string& error() const { return std::get<1>(state_).message; }

private:
    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    // Success is the absence of a message, so `return {};` reports success.
    Result() = default;
    Result(Error error) : error_(std::move(error.message)) {}

    bool ok() const { return !error_.has_value(); }
    const std::string& error() const { return *error_; }

private:
    std::optional<std::string> error_;
};

using Status = Result<void>;

}  // namespace ostavel
