#include "support/enfant_tenant.h"

#include "support/enfant_borne.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

EnfantTenant::EnfantTenant(const char* nom, const std::function<QByteArray()>& tenir)
{
    int tube[2];
    if (::pipe(tube) != 0)
        return;
    enfant_ = ::fork();
    if (enfant_ == 0) {
        ::close(tube[0]);
        // Never outlives a test that stopped short.
        ::alarm(60);
        ::prctl(PR_SET_NAME, nom);
        // Marked, so that a child that died says so rather than nothing.
        const QByteArray reponse = '>' + tenir();
        if (::write(tube[1], reponse.constData(), size_t(reponse.size())) != reponse.size())
            std::_Exit(2);
        ::close(tube[1]);
        for (;;)
            ::pause();
    }
    ::close(tube[1]);
    // Ends once the child has answered, or died.
    const QByteArray texte = lireJusquAuBout(tube[0]);
    ::close(tube[0]);
    if (texte.startsWith('>'))
        reponse_ = texte.mid(1);
}

void EnfantTenant::finir()
{
    if (enfant_ <= 0)
        return;
    ::kill(enfant_, SIGKILL);
    while (::waitpid(enfant_, nullptr, 0) < 0 && errno == EINTR) {
    }
    enfant_ = -1;
}
