/*
 * Gives windows a black background with white text, colours push buttons by their role through a
 * style sheet, and builds named, coloured buttons with a tooltip. colorerTitre turns a label's
 * text yellow.
 */
#include "fix/apparence.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

void appliquerFondNoir(QWidget* fenetre)
{
    QPalette palette = fenetre->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    fenetre->setPalette(palette);
    // Without auto fill, the Window colour is not painted behind the widget.
    fenetre->setAutoFillBackground(true);
}

void colorerBouton(QPushButton* bouton, RoleBouton role)
{
    QColor couleur;
    switch (role) {
    case RoleBouton::Valider: couleur = QColor(0, 192, 0); break;
    case RoleBouton::Abandon: couleur = QColor(255, 160, 64); break;
    case RoleBouton::Supprimer: couleur = QColor(255, 64, 64); break;
    case RoleBouton::Autre: couleur = QColor(160, 208, 255); break;
    }
    // A style sheet, since most styles ignore the palette's button colour.
    bouton->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; }"
                                         "QPushButton:disabled { color: #606060; }")
                              .arg(couleur.name()));
}

QPushButton* bouton(QWidget* parent, const QString& nom, const QString& texte, RoleBouton role,
                    const QString& bulle)
{
    // The parent owns the button through Qt's parent-child tree.
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    colorerBouton(b, role);
    b->setToolTip(bulle);
    return b;
}

// Only the text colour changes, so the label keeps the background its window paints.
void colorerTitre(QLabel* titre)
{
    QPalette palette = titre->palette();
    palette.setColor(QPalette::WindowText, Qt::yellow);
    titre->setPalette(palette);
}
