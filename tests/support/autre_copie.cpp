/*
 * Starts a child that plays another copy of the program taking the data folder, and keeps its
 * answer as the refusal text, which is empty when the child holds the folder.
 */
#include "support/autre_copie.h"

#include "platform/dossierdata.h"
#include "platform/programme.h"

#include <QDir>

AutreCopie::AutreCopie(const QString& programme, const std::function<void()>& devenir,
                       const std::function<void()>& ensuite)
    // Named as the program runs.
    : enfant_("stellavigant", [&] {
          if (devenir)
              devenir();
          definirDossierProgramme(programme);
          // An empty refusal means the child now holds the folder, which is the only case in which
          // `ensuite` runs.
          const QString refus = reserverDossierData().value_or(QString());
          if (ensuite && refus.isEmpty())
              ensuite();
          return refus.toUtf8();
      })
{
    // A child that died before answering leaves no reply, so a fixed text is kept as the refusal.
    refus_ = enfant_.reponse() ? QString::fromUtf8(*enfant_.reponse()) : QStringLiteral("l'autre copie n'a rien dit");
}

QString AutreCopie::tientLeDossier(const QString& programme) const
{
    return QStringLiteral("le processus %1 (« stellavigant ») tient son fichier de verrou %2 : une autre copie de "
                          "Stellavigant, ou un autre programme")
        .arg(processus())
        .arg(QDir::toNativeSeparators(QDir(programme).filePath(QStringLiteral("data/.verrou"))));
}
