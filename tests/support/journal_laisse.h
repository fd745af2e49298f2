#pragma once
// A run of the program that ends without closing its logbook (killed, the
// machine stopped), played by a child process in the program folder in use.
#include "navigation/Journal.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

// The logbook of `bord` opened, or a new one when it is empty; the points
// added; then the run is killed. `devenir` runs first: to run it as another
// user.
inline void laisserUnJournalOuvert(const QString& bord, const QList<TypePointJournal>& points,
                                   const std::function<void()>& devenir = {})
{
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        if (devenir)
            devenir();
        if (bord.isEmpty())
            journal().nouveau();
        else if (!journal().ouvrir(bord, nullptr))
            std::_Exit(2);
        for (const TypePointJournal& point : points)
            journal().ajouter(point);
        ::kill(::getpid(), SIGKILL);
        std::_Exit(2);
    }
    int etat = 0;
    ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
    ASSERT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == SIGKILL) << "the run ended on its own";
}
