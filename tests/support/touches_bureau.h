#pragma once
// The keys that every entry field keeps from the desktop, sent as a real
// keyboard sends them (Delete carries the text U+007F on Linux).
#include <QString>

class QLineEdit;
class QWidget;

void envoyerTouche(QWidget* cible, int cle, int modificateurs, const QString& texte);

// Delete removes the character after the cursor and leaves the focus where it
// is; typed digits replace a selection; Tab and Shift+Tab take the focus to
// another control.
void verifierTouchesBureau(QLineEdit* champ);
