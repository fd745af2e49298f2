/*
 * Gives a child process its own view of /etc/passwd and /etc/group, in a private mount namespace,
 * by bind-mounting copies with extra lines over them, then checks that the system's lookups see
 * the added users.
 */
#include "support/comptes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>

bool ajouterComptes(const QString& dossier, const QByteArray& utilisateurs, const QByteArray& groupes)
{
    // The new namespace is made private recursively so that the bind mounts below stay out of the
    // parent's view.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    if (!QDir().mkpath(dossier))
        return false;
    for (const auto& [systeme, lignes] : {std::pair{"/etc/passwd", utilisateurs}, std::pair{"/etc/group", groupes}}) {
        QFile original(QString::fromLatin1(systeme));
        if (!original.open(QIODevice::ReadOnly))
            return false;
        QFile copie(QDir(dossier).filePath(QFileInfo(original).fileName()));
        if (!copie.open(QIODevice::WriteOnly) || copie.write(original.readAll() + lignes) < 0 || !copie.flush())
            return false;
        // The copy written in `dossier` is mounted over the system file for this namespace only.
        if (::mount(QFile::encodeName(copie.fileName()).constData(), systeme, nullptr, MS_BIND, nullptr) != 0)
            return false;
    }
    const QList<QByteArray> premier = utilisateurs.left(utilisateurs.indexOf('\n')).split(':');
    if (premier.size() < 3)
        return false;
    // The first added user is looked up by its uid: a match on its name shows that lookups read
    // the files and not a service.
    const passwd* compte = ::getpwuid(uid_t(premier[2].toUInt()));
    return compte && QByteArray(compte->pw_name) == premier[0];
}

bool ajouterComptesEquipage(const QString& dossier)
{
    return ajouterComptes(dossier,
                          "membre1:x:12301:12301::/nonexistent:/usr/sbin/nologin\n"
                          "membre2:x:12302:12302::/nonexistent:/usr/sbin/nologin\n"
                          "intrus:x:12303:12303::/nonexistent:/usr/sbin/nologin\n",
                          "bord:x:12300:membre1,membre2,intrus\nmembre1:x:12301:\nmembre2:x:12302:\nintrus:x:12303:\n");
}
