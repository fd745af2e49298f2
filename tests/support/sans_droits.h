#pragma once
// Tests of rights, run as the super-user too: a child becomes a user who may
// open only what he is allowed to, and the files he works on are given to him.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <cstdlib>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

// In a child only: the rest of it runs as "nobody" when the tests run as the super-user.
inline void sansDroits()
{
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        std::_Exit(1);
}

// A crew that shares a folder: its group, and members who each have a user
// and a private group of the same number, as the system's tools make them.
constexpr gid_t groupeEquipage = 12300;
constexpr uid_t premierMembre = 12301;
constexpr uid_t secondMembre = 12302;
// A member who turns the crew's shared files against the others.
constexpr uid_t troisiemeMembre = 12303;

// In a child only, the tests running as the super-user: the rest of it runs as
// that member of the crew, under the usual mask, which lets his group write
// nothing he makes.
inline void devenirMembre(uid_t membre)
{
    const gid_t groupes[] = {gid_t(membre), groupeEquipage};
    if (::setgroups(2, groupes) != 0 || ::setgid(gid_t(membre)) != 0 || ::setuid(membre) != 0)
        std::_Exit(1);
    ::umask(022);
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

// What a read or a save is told of a link in a folder others may write, as
// the program quotes `lien`: put there by another user, or the user's own.
inline QString lienNonSuivi(const QString& lien, bool sien)
{
    if (sien)
        return QStringLiteral("le lien %1 n'est pas suivi : il est à vous, mais dans un dossier où d'autres que vous "
                              "peuvent écrire, qui ont pu l'y déplacer ; mettez à sa place le fichier ou le dossier "
                              "lui-même, ou supprimez-le")
            .arg(lien);
    return QStringLiteral("le lien %1 n'est pas suivi : un autre utilisateur l'a mis dans un dossier où d'autres que "
                          "vous peuvent écrire ; supprimez-le, ou faites-le supprimer")
        .arg(lien);
}
