#include "support/autre_copie.h"

#include "platform/dossierdata.h"
#include "platform/programme.h"
#include "support/enfant_borne.h"

#include <QByteArray>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

AutreCopie::AutreCopie(const QString& programme, const std::function<void()>& devenir,
                       const std::function<void()>& ensuite)
{
    int tube[2];
    if (::pipe(tube) != 0) {
        refus_ = QStringLiteral("pas de tube");
        return;
    }
    enfant_ = ::fork();
    if (enfant_ == 0) {
        ::close(tube[0]);
        // Never outlives a test that stopped short.
        ::alarm(60);
        if (devenir)
            devenir();
        definirDossierProgramme(programme);
        // Marked, so that a child that died says so rather than nothing.
        const QByteArray refus = '>' + reserverDossierData().value_or(QString()).toUtf8();
        if (ensuite && refus.size() == 1)
            ensuite();
        if (::write(tube[1], refus.constData(), size_t(refus.size())) != refus.size())
            std::_Exit(2);
        ::close(tube[1]);
        for (;;)
            ::pause();
    }
    ::close(tube[1]);
    // Ends once the child has said what it took, or died.
    const QByteArray texte = lireJusquAuBout(tube[0]);
    ::close(tube[0]);
    refus_ = texte.startsWith('>') ? QString::fromUtf8(texte.mid(1)) : QStringLiteral("l'autre copie n'a rien dit");
}

void AutreCopie::finir()
{
    if (enfant_ <= 0)
        return;
    ::kill(enfant_, SIGKILL);
    while (::waitpid(enfant_, nullptr, 0) < 0 && errno == EINTR) {
    }
    enfant_ = -1;
}
