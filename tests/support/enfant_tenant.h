#pragma once
// A child process that takes something (a folder, a lock) and holds it until
// it is ended, as another program would: named `nom`, it runs `tenir` and
// answers what it said, then waits.
#include <QByteArray>

#include <functional>
#include <optional>

#include <sys/types.h>

class EnfantTenant
{
public:
    EnfantTenant(const char* nom, const std::function<QByteArray()>& tenir);
    ~EnfantTenant() { finir(); }
    EnfantTenant(const EnfantTenant&) = delete;
    EnfantTenant& operator=(const EnfantTenant&) = delete;

    // What `tenir` said; nothing when the child died first.
    const std::optional<QByteArray>& reponse() const { return reponse_; }
    pid_t processus() const { return enfant_; }
    // Ends it, killed: what it held is free again.
    void finir();

private:
    pid_t enfant_ = -1;
    std::optional<QByteArray> reponse_;
};
