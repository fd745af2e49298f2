#pragma once
// Another program that holds a lock file, as `flock -x` does, played by a
// child process of its own name: it opens the file for reading alone (made
// when missing), locks it, and holds it until it is let go.
#include "support/enfant_tenant.h"

#include <QString>

#include <functional>

#include <sys/types.h>

class VerrouTenu
{
public:
    // `devenir` runs in the child first: to hold it as another user.
    explicit VerrouTenu(const QString& chemin, const std::function<void()>& devenir = {});

    // Whether it holds it; else why not.
    bool tenu() const { return refus_.isEmpty(); }
    const QString& refus() const { return refus_; }
    // As the program's messages name the holder.
    QString nomme() const;
    void lacher() { enfant_.finir(); }

private:
    EnfantTenant enfant_;
    QString refus_;
};
