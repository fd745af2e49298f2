#pragma once
// The folder of the working files (the logbook's working copy, the sextant
// corrections): "data" in the program folder.
#include <QString>

QString dossierData();

// Creates the folder when the program folder holds no entry of that name.
// False when it cannot be created.
bool creerDossierData();
