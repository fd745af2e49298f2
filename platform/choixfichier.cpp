#include "platform/choixfichier.h"

#include "platform/texte8bits.h"

#include <QFileInfo>

std::optional<QString> cheminAEnregistrer(DialogueFichierCommun& dialogue, const QString& extension,
                                          BoutonsMessage boutons)
{
    for (;;) {
        std::optional<QString> chemin = dialogue.enregistrer();
        if (!chemin)
            return std::nullopt;
        if (!chemin->endsWith(extension, Qt::CaseInsensitive))
            *chemin += extension;
        // The next use proposes the file as it was saved.
        dialogue.nom = *chemin;
        if (!QFileInfo::exists(*chemin))
            return chemin;
        const ReponseMessage reponse = serviceMessages().afficher(
            nomProgramme(), nomCite(QFileInfo(*chemin).fileName()) + QStringLiteral(" existe déjà,\nvoulez-vous le remplacer ?"),
            boutons, IconeMessage::Avertissement, ReponseMessage::Non);
        if (reponse == ReponseMessage::Oui)
            return chemin;
        if (reponse != ReponseMessage::Non)
            return std::nullopt;
    }
}
