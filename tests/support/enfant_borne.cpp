/*
 * Runs test work in a forked child bounded by an alarm and, outside sanitizer builds, by a data
 * limit, and hands its text back through a pipe. Also holds small pipe helpers and the checks that
 * a file reader refuses a FIFO and /dev/zero.
 */
#include "support/enfant_borne.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SV_SOUS_ASAN 1
#endif
#endif

std::optional<QString> dansUnEnfant(const std::function<QString()>& travail, unsigned secondes)
{
    int tube[2];
    if (::pipe(tube) != 0)
        return std::nullopt;
    const pid_t enfant = ::fork();
    if (enfant < 0)
        return std::nullopt;
    if (enfant == 0) {
        ::close(tube[0]);
        ::alarm(secondes);
#ifndef SV_SOUS_ASAN
        // The sanitizer reserves its shadow memory up front: no limit there.
        const rlimit limite{rlim_t(1) << 30, rlim_t(1) << 30};
        ::setrlimit(RLIMIT_DATA, &limite);
#endif
        const QByteArray texte = travail().toUtf8();
        for (qsizetype ecrits = 0; ecrits < texte.size();) {
            const ssize_t n = ::write(tube[1], texte.constData() + ecrits, size_t(texte.size() - ecrits));
            // Partial writes are resumed. A failed write ends the child with status 2, which the
            // parent treats as no answer.
            if (n <= 0)
                std::_Exit(2);
            ecrits += n;
        }
        // _Exit skips the atexit handlers and static destructors that the child copied from the
        // parent.
        std::_Exit(0);
    }
    ::close(tube[1]);
    // The parent reads everything before waiting, so a child that writes more than the pipe holds
    // is not blocked. The read ends when the child closes its end or dies.
    const QByteArray texte = lireJusquAuBout(tube[0]);
    ::close(tube[0]);
    int etat = 0;
    while (::waitpid(enfant, &etat, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(etat) || WEXITSTATUS(etat) != 0)
        return std::nullopt;
    return QString::fromUtf8(texte);
}

QByteArray lireJusquAuBout(int fd)
{
    QByteArray texte;
    char tampon[4096];
    for (ssize_t n; (n = ::read(fd, tampon, sizeof tampon)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        texte.append(tampon, n);
    }
    return texte;
}

QByteArray lireLigne(int fd)
{
    QByteArray ligne;
    char c = 0;
    // Reading one byte at a time leaves anything past the newline in the pipe for the next reader.
    for (ssize_t n; (n = ::read(fd, &c, 1)) != 0 && c != '\n';) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        ligne += c;
    }
    return ligne;
}

void ecrireLigne(int fd, const QByteArray& ligne)
{
    const QByteArray texte = ligne + '\n';
    if (::write(fd, texte.constData(), size_t(texte.size())) != texte.size())
        std::_Exit(2);
}

void creerFifo(const QString& chemin)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(chemin).constData(), 0666), 0) << chemin.toStdString();
}

QStringList pasDesFichiers(const QString& dossier, const QString& extension)
{
    const QString fifo = dossier + QStringLiteral("/fifo") + extension;
    const QString zero = dossier + QStringLiteral("/zero") + extension;
    creerFifo(fifo);
    // On Unix, QFile::link makes a symbolic link.
    EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    return {fifo, zero};
}

std::optional<QString> refusDe(const Lecteur& lecteur, const QString& chemin)
{
    return dansUnEnfant([&] {
        QString raison;
        return lecteur(chemin, &raison) ? QStringLiteral("lu") : raison;
    });
}

void verifierRefus(const Lecteur& lecteur, const QString& dossier, const QString& extension,
                   const std::vector<std::pair<QString, QString>>& autres)
{
    std::vector<std::pair<QString, QString>> cas;
    for (const QString& chemin : pasDesFichiers(dossier, extension))
        cas.emplace_back(chemin, QStringLiteral("ce n'est pas un fichier."));
    cas.insert(cas.end(), autres.begin(), autres.end());
    for (const auto& [chemin, issue] : cas) {
        SCOPED_TRACE(chemin.toStdString());
        EXPECT_EQ(refusDe(lecteur, chemin), issue);
    }
}
