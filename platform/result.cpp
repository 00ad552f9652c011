/*
 * Builds the sentence the user sees from a reason's literal, subject and cause, and matches
 * reasons by their words' characters, not by pointer.
 */
#include "platform/result.h"

#include <cstring>

std::string Reason::text() const {
    std::string text = words;
    const std::size_t place = text.find("{}");
    if (place != std::string::npos) {
        text.replace(place, 2, subject);
    }
    if (cause != nullptr) {
        text += ": ";
        text += cause;
    }
    return text;
}

bool Reason::is(ReasonText what) const {
    return std::strcmp(words, what.words) == 0;
}
