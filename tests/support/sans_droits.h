#pragma once
// Tests of rights, run as the super-user too: a child becomes a user who may
// open only what he is allowed to, and the files he works on are given to him.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

// In a child only: the rest of it runs as "nobody" when the tests run as the super-user.
inline void sansDroits()
{
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        std::_Exit(1);
}

// The file, or the folder and all it holds, given to that user.
inline void donnerAuCompteSansDroits(const QString& chemin)
{
    if (::geteuid() != 0)
        return;
    ASSERT_EQ(::chown(QFile::encodeName(chemin).constData(), 65534, 65534), 0);
    QDirIterator entrees(chemin, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (entrees.hasNext())
        ASSERT_EQ(::chown(QFile::encodeName(entrees.next()).constData(), 65534, 65534), 0);
}
