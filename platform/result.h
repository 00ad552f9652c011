// What a step that can fail gives back: its value, or the reason it failed.
// Decoders, writers and folders all answer this way, with the reasons of
// platform/reasons.h, so a caller tells the user one kind of thing.
#pragma once

#include "platform/programmer_error.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>

// One entry of the list of reasons: its words, a literal. A "{}" in them
// stands for the reason's subject (a path).
struct ReasonText {
    const char* words;
};

// Why a step failed, in the words the user is shown. Without a subject or a
// cause it holds only a pointer to its literal, so telling of a shortage of
// memory needs no memory.
class Reason {
public:
    Reason(ReasonText what) : words(what.words) {}
    Reason(ReasonText what, std::string subject) : words(what.words), subject(std::move(subject)) {}
    // The reason a step on `subject` failed, followed by what the system said: "<words>: <cause>".
    Reason(ReasonText what, std::string subject, ReasonText cause)
        : words(what.words), subject(std::move(subject)), cause(cause.words) {}

    // The words with the subject in place of "{}", then ": <cause>" when there is one.
    std::string text() const;
    // True when this reason is the entry `what` of the list, whatever its subject.
    bool is(ReasonText what) const;

private:
    const char* words;
    std::string subject;
    const char* cause = nullptr;
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : held(std::in_place_index<0>, std::move(value)) {}
    Result(Reason reason) : held(std::in_place_index<1>, std::move(reason)) {}
    Result(ReasonText reason) : held(std::in_place_index<1>, reason) {}

    explicit operator bool() const { return held.index() == 0; }

    T& value() {
        LAYERFOLD_ASSERT(held.index() == 0, "the value of a failed result");
        return *std::get_if<0>(&held);
    }
    const T& value() const {
        LAYERFOLD_ASSERT(held.index() == 0, "the value of a failed result");
        return *std::get_if<0>(&held);
    }
    const Reason& reason() const {
        LAYERFOLD_ASSERT(held.index() == 1, "the reason of a result that holds a value");
        return *std::get_if<1>(&held);
    }

private:
    std::variant<T, Reason> held;
};

// The result of an action: done, or the reason it was not.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Reason reason) : failure(std::move(reason)) {}
    Result(ReasonText reason) : failure(reason) {}

    explicit operator bool() const { return !failure.has_value(); }

    const Reason& reason() const {
        LAYERFOLD_ASSERT(failure.has_value(), "the reason of an action that was done");
        return *failure;
    }

private:
    std::optional<Reason> failure;
};
