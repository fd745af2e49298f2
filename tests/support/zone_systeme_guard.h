#pragma once
#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Sets the computer's time zone (TZ, a tz database name) for one scope and
// restores the one before; the test main pins UTC.
class ZoneSystemeGuard
{
public:
    explicit ZoneSystemeGuard(const char* zone)
        : avait_(qEnvironmentVariableIsSet("TZ")), ancienne_(qgetenv("TZ"))
    {
        changer(zone);
    }
    ~ZoneSystemeGuard()
    {
        if (avait_)
            qputenv("TZ", ancienne_);
        else
            qunsetenv("TZ");
        tzset();
    }
    ZoneSystemeGuard(const ZoneSystemeGuard&) = delete;
    ZoneSystemeGuard& operator=(const ZoneSystemeGuard&) = delete;

    // The computer moves to another zone.
    void changer(const char* zone)
    {
        qputenv("TZ", zone);
        tzset();
    }

private:
    bool avait_;
    QByteArray ancienne_;
};
