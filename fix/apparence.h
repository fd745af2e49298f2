#pragma once
// The look the navigator's windows share: black windows with white texts and
// yellow frame captions, buttons coloured by what they do.
#include <QString>

class QWidget;
class QPushButton;
class QLabel;

enum class RoleBouton {
    Valider,    // accept, add, compute: green
    Abandon,    // cancel, close: orange
    Supprimer,  // delete, stop: red
    Autre       // light blue
};

void appliquerFondNoir(QWidget* fenetre);
void colorerBouton(QPushButton* bouton, RoleBouton role);
// A coloured button named `nom`, so language files and tests find it.
QPushButton* bouton(QWidget* parent, const QString& nom, const QString& texte, RoleBouton role,
                    const QString& bulle = {});
void colorerTitre(QLabel* titre);  // yellow, as a frame caption
