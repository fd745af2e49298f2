#pragma once
// Another copy of the program started from a program folder, played by a
// child process: it takes the data folder as a start does, and holds what it
// took until it ends. Start it before this process takes that folder: a child
// shares what its parent holds.
#include "support/enfant_tenant.h"

#include <QString>

#include <functional>

#include <sys/types.h>

class AutreCopie
{
public:
    // `devenir` runs in the child first: to start it as another user;
    // `ensuite` once it took the folder: what it does then (a logbook of its own).
    explicit AutreCopie(const QString& programme, const std::function<void()>& devenir = {},
                        const std::function<void()>& ensuite = {});

    // What its start said of the data folder: empty when it holds it.
    const QString& refus() const { return refus_; }
    pid_t processus() const { return enfant_.processus(); }
    // What a copy of the program is told when this one holds the data folder
    // of `programme`, by its lock file.
    QString tientLeDossier(const QString& programme) const;
    // Ends it, killed: what it held is free again.
    void finir() { enfant_.finir(); }

private:
    EnfantTenant enfant_;
    QString refus_;
};
