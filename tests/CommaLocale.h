#pragma once

#include <locale>
#include <string>

/** Numbers as a locale with a decimal comma and '.' between groups of three digits writes
    them ("1.234,5"), built on the classic locale so that no installed locale is needed. */
struct CommaDecimalPoint : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
    char do_thousands_sep() const override { return '.'; }
};

/** Makes such a locale the process's global C++ locale, as some hosts do, for its lifetime;
    the previous one comes back afterwards, also when a test fails on the way. */
class ScopedCommaLocale
{
public:
    ScopedCommaLocale()
        : previous (std::locale::global (std::locale (std::locale::classic(), new CommaDecimalPoint)))
    {
    }

    ~ScopedCommaLocale() { std::locale::global (previous); }

    ScopedCommaLocale (const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator= (const ScopedCommaLocale&) = delete;

private:
    const std::locale previous;
};
