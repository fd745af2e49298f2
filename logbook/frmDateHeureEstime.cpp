/*
 * Builds the prompt for an estimated point's instant, plus the helper that shows it.
 * demanderDateHeureEstime fills the fields from the program clock, blocks until the dialog is
 * hidden, and returns it. The caller then tests tag() and, on "ok", builds its point with point(),
 * supplying the source and position.
 */
#include "logbook/frmDateHeureEstime.h"

#include "controls/apparence.h"
#include "texts/saisie.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmDateHeureEstime::frmDateHeureEstime()
{
    setObjectName(QStringLiteral("frmDateHeureEstime"));
    setWindowTitle(QStringLiteral("Ajouter un point estimé"));
    appliquerFondNoir(this);

    // Kept in Label1_ so that definirQuestion can replace it. The dialog is only hidden between
    // uses, so a changed question stays unless it is set again.
    Label1_ = texteNomme(this, QStringLiteral("Vous désirer ajouter un point estimé le"), QStringLiteral("Label1"));
    instant_ = construireChampsDate(this);
    QPushButton* cmdBien = bouton(this, QStringLiteral("cmdBien"), QStringLiteral("&Bien"), RoleBouton::Valider);
    QPushButton* cmdAnnuler = bouton(this, QStringLiteral("cmdAnnuler"), QStringLiteral("&Annuler"), RoleBouton::Abandon);

    auto* grille = new QGridLayout(this);
    grille->setSizeConstraint(QLayout::SetFixedSize);
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(Label1_);
    ligne->addWidget(instant_.date);
    ligne->addWidget(texteNomme(this, QStringLiteral("à"), QStringLiteral("Label2")));
    ligne->addWidget(instant_.heure);
    ligne->addWidget(texteNomme(this, QStringLiteral("heures"), QStringLiteral("Label3")));
    ligne->addWidget(instant_.minute);
    ligne->addWidget(instant_.fuseau);
    grille->addLayout(ligne, 0, 0);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(cmdBien);
    boutons->addWidget(cmdAnnuler);
    grille->addLayout(boutons, 1, 0);

    // Here the zone list answers Up and Down, as the boxes do.
    auto* clavier = new ClavierSaisie(this);
    clavier->champ(instant_.date, nullptr, longueurBoiteDate(), instant_.fuseau, instant_.heure);
    clavier->heureMinute(instant_, true);
    clavier->liste(instant_.fuseau, instant_.minute, instant_.date, true);
    definirBoutonsClavier(cmdBien, cmdAnnuler);

    connect(cmdBien, &QPushButton::clicked, this, &frmDateHeureEstime::cmdBien_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmDateHeureEstime::cmdAnnuler_Click);
}

void frmDateHeureEstime::definirQuestion(const QString& texte)
{
    Label1_->setText(texte);
}

// The fields are read without checks; they have passed cmdBien_Click's checks only when the tag is
// "ok".
TypePointJournal frmDateHeureEstime::point(qint16 source, double latitude, double longitude) const
{
    return pointDesChamps(source, latitude, longitude, instant_);
}

void frmDateHeureEstime::cmdBien_Click()
{
    // Both checks speak, each with its own message.
    const bool date = dateJournalCorrecte(instant_.date);
    const bool heure = heureCorrecte(instant_.heure, instant_.minute);
    if (date && heure)
        repondreOk();
}

frmDateHeureEstime& demanderDateHeureEstime()
{
    frmDateHeureEstime& invite = registre().fenetre<frmDateHeureEstime>();
    // The fields are refilled from the clock at every call, so no earlier entry carries over.
    remplirHeureBord(invite.instant_);
    // afficherModal returns only once the dialog is hidden, so the reference comes back with its
    // tag already set.
    invite.afficherModal();
    return invite;
}
