#include "controls/modeedition.h"

#include "controls/liaisons.h"
#include "platform/fenetres.h"
#include "platform/services.h"

#include <QApplication>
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
