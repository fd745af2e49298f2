/*
 * Asks for a path to save to, showing the save dialog again until the name chosen is new, its
 * replacement is accepted, or the navigator gives up.
 */
#include "platform/choixfichier.h"

#include "platform/texte8bits.h"

#include <QFileInfo>

std::optional<QString> cheminAEnregistrer(DialogueFichierCommun& dialogue, const QString& extension,
                                          BoutonsMessage boutons)
{
    for (;;) {
        const std::optional<QString> chemin = dialogue.enregistrer(extension);
        if (!chemin)
            return std::nullopt;
        if (!QFileInfo::exists(*chemin))
            return chemin;
        // Non is the default answer, so Enter asks for another name rather than replacing the
        // file.
        const ReponseMessage reponse = serviceMessages().afficher(
            nomProgramme(), nomCite(QFileInfo(*chemin).fileName()) + QStringLiteral(" existe déjà,\nvoulez-vous le remplacer ?"),
            boutons, IconeMessage::Avertissement, ReponseMessage::Non);
        if (reponse == ReponseMessage::Oui)
            return chemin;
        if (reponse != ReponseMessage::Non)
            return std::nullopt;
    }
}
