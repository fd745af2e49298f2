#pragma once
// The name of a file to save, asked through a common file dialog.
#include "platform/services.h"

#include <optional>

// Shows the dialog as a save dialog and gives the path chosen, with the
// extension (".jou") added unless the name ends with it, in any case. An
// existing file is asked about with `boutons`: Oui replaces it, Non (also
// Enter's) asks for another name, Annuler gives up. Nothing when the navigator gave up.
std::optional<QString> cheminAEnregistrer(DialogueFichierCommun& dialogue, const QString& extension,
                                          BoutonsMessage boutons = BoutonsMessage::OuiNonAnnuler);
