#pragma once
#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <string>

// Pins QLocale() for one scope; the test main pins French (France) by default.
class LocaleGuard
{
public:
    explicit LocaleGuard(const QLocale& locale) : saved_(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(saved_); }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    QLocale saved_;
};

// Sets the C library's locale (what the toolkit takes from the desktop) for one
// scope. A locale the machine lacks is a fault of the machine, said at once:
// the C library would fall back to "C" in silence and the test prove nothing.
class LocaleCGuard
{
public:
    explicit LocaleCGuard(const char* nom) : saved_(std::setlocale(LC_ALL, nullptr))
    {
        ok_ = std::setlocale(LC_ALL, nom) != nullptr;
        if (!ok_)
            ADD_FAILURE() << "locale " << nom << " is missing (tools/locales.sh makes it)";
    }
    ~LocaleCGuard() { std::setlocale(LC_ALL, saved_.c_str()); }
    LocaleCGuard(const LocaleCGuard&) = delete;
    LocaleCGuard& operator=(const LocaleCGuard&) = delete;
    bool ok() const { return ok_; }

private:
    std::string saved_;
    bool ok_ = false;
};
