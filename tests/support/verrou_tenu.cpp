/*
 * A child process opens a file and takes an exclusive flock on it. The bytes the lambda returns
 * are the child's answer: empty when the lock is held, else the system's error text. The
 * constructor turns that answer into refus_.
 */
#include "support/verrou_tenu.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr char nomDuTenant[] = "verrouilleur";

}

VerrouTenu::VerrouTenu(const QString& chemin, const std::function<void()>& devenir)
    : enfant_(nomDuTenant, [&] {
          if (devenir)
              devenir();
          const QByteArray nom = QFile::encodeName(chemin);
          int fd = ::open(nom.constData(), O_RDONLY | O_CLOEXEC);
          // The file is created only when it is missing, so an existing file is opened as it is.
          if (fd < 0 && errno == ENOENT)
              fd = ::open(nom.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
          // LOCK_NB makes the child fail at once instead of waiting when another process holds the
          // lock.
          return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? QByteArray() : QByteArray(std::strerror(errno));
      })
{
    // No answer from the child counts as a refusal, so tenu() is then false.
    refus_ = enfant_.reponse() ? QString::fromLocal8Bit(*enfant_.reponse()) : QStringLiteral("le tenant n'a rien dit");
}

QString VerrouTenu::nomme() const
{
    return QStringLiteral("le processus %1 (« %2 »)").arg(enfant_.processus()).arg(QString::fromLatin1(nomDuTenant));
}
