#pragma once

#include <clocale>
#include <string>

// Sets the C library's locale for the whole process, as hosts do, for as long as it lives.
class ScopedLocale
{
public:
    explicit ScopedLocale (const char* name) : previous (std::setlocale (LC_ALL, nullptr)),
                                               set (std::setlocale (LC_ALL, name) != nullptr) {}
    ~ScopedLocale() { std::setlocale (LC_ALL, previous.c_str()); }

    ScopedLocale (const ScopedLocale&) = delete;
    ScopedLocale& operator= (const ScopedLocale&) = delete;

    bool isSet() const { return set; }

private:
    std::string previous;
    bool set;
};
