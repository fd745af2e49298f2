#include "controls/modeedition.h"

#include "controls/liaisons.h"
#include "platform/fenetres.h"
#include "platform/services.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

#include <utility>

ModeEdition::ModeEdition(Fenetre& fenetre, QPushButton* bien, QPushButton* annuler, QList<QWidget*> remplaces,
                         QList<QWidget*> bloques)
    : QObject(&fenetre), fenetre_(fenetre), bien_(bien), annuler_(annuler), remplaces_(std::move(remplaces)),
      bloques_(std::move(bloques))
{
    montrer(false);
}

void ModeEdition::entrer(int ligne)
{
    if (ligne_ == 0) {
        QWidget* clavier = QApplication::focusWidget();
        clavier_ = clavier && fenetre_.isAncestorOf(clavier) ? clavier : nullptr;
        defaut_ = fenetre_.boutonDefaut();
        annulation_ = fenetre_.boutonAnnulation();
        for (QWidget* liste : listesEditables())
            liste->installEventFilter(this);
    }
    ligne_ = ligne;
    montrer(true);
    fenetre_.definirBoutonsClavier(bien_, annuler_);
}

int ModeEdition::quitter()
{
    const int ligne = std::exchange(ligne_, 0);
    if (ligne == 0) {
        montrer(false);
        return 0;
    }
    for (QWidget* liste : listesEditables())
        liste->removeEventFilter(this);
    fenetre_.definirBoutonsClavier(defaut_, annulation_);
    QWidget* clavier = QApplication::focusWidget();
    const bool ici = clavier && fenetre_.isAncestorOf(clavier);
    montrer(false);
    // Left to the toolkit, the keyboard would leave the hidden "Bien" or
    // "Annuler" for the next control, a command the mode had disabled.
    if (ici && clavier_ && clavier_->isVisible() && clavier_->isEnabled())
        clavier_->setFocus(Qt::OtherFocusReason);
    return ligne;
}

bool ModeEdition::eventFilter(QObject* objet, QEvent* evenement)
{
    // A list the navigator types in takes Enter for its completion: here it is "Bien"'s.
    if (evenement->type() == QEvent::KeyPress) {
        const int cle = static_cast<QKeyEvent*>(evenement)->key();
        if ((cle == Qt::Key_Return || cle == Qt::Key_Enter) && bien_->isVisible() && bien_->isEnabled()) {
            bien_->click();
            return true;
        }
    }
    return QObject::eventFilter(objet, evenement);
}

QList<QWidget*> ModeEdition::listesEditables() const
{
    QList<QWidget*> listes;
    for (QComboBox* liste : fenetre_.findChildren<QComboBox*>())
        if (liste->isEditable())
            listes.append(liste);
    return listes;
}

void ModeEdition::montrer(bool edition)
{
    // What is shown comes first: a keyboard on a button that goes lands on one that stays.
    if (edition) {
        bien_->show();
        annuler_->show();
    }
    for (QWidget* w : remplaces_)
        w->setVisible(!edition);
    for (QWidget* w : bloques_)
        w->setEnabled(!edition);
    if (!edition) {
        bien_->hide();
        annuler_->hide();
    }
}

bool listeEnModificationSignalee()
{
    if (!liaisons().listeEnModification())
        return false;
    messageProgramme(QStringLiteral("La liste de hauteurs est en cours de modification :\n"
                                    "validez ou annulez d'abord la hauteur modifiée."));
    return true;
}
