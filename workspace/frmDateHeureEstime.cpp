/*
 * Small modal prompt asking on what local date and time a dead-reckoning point is to be added.
 * demanderDateHeureEstime takes the window from the registry, fills its fields from the clock and
 * shows it. The caller then turns the fields into a TypePointJournal through point, supplying the
 * source and position itself. definirQuestion replaces the sentence that stands before the date
 * box.
 */
#include "workspace/frmDateHeureEstime.h"

#include "ephemeris/clavier.h"
#include "ephemeris/saisie.h"
#include "fix/apparence.h"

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

    // Label1_ is kept as a member so that definirQuestion can change its text later.
    Label1_ = etiquetteNommee(this, QStringLiteral("Vous désirer ajouter un point estimé le"), QStringLiteral("Label1"));
    txtDate_ = boiteNommee(this, QStringLiteral("txtDate"), longueurBoiteDate());
    txtHeure_ = boiteNommee(this, QStringLiteral("txtHeure"), 2);
    txtMinute_ = boiteNommee(this, QStringLiteral("txtMinute"), 2);
    cboFuseau_ = listeNommee(this, QStringLiteral("cboFuseau"), {});
    remplirListeFuseaux(cboFuseau_);
    QPushButton* cmdBien = bouton(this, QStringLiteral("cmdBien"), QStringLiteral("&Bien"), RoleBouton::Valider);
    QPushButton* cmdAnnuler = bouton(this, QStringLiteral("cmdAnnuler"), QStringLiteral("&Annuler"), RoleBouton::Abandon);

    auto* grille = new QGridLayout(this);
    grille->setSizeConstraint(QLayout::SetFixedSize);
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(Label1_);
    ligne->addWidget(txtDate_);
    ligne->addWidget(etiquetteNommee(this, QStringLiteral("à"), QStringLiteral("Label2")));
    ligne->addWidget(txtHeure_);
    ligne->addWidget(etiquetteNommee(this, QStringLiteral("heures"), QStringLiteral("Label3")));
    ligne->addWidget(txtMinute_);
    ligne->addWidget(cboFuseau_);
    grille->addLayout(ligne, 0, 0);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(cmdBien);
    boutons->addWidget(cmdAnnuler);
    grille->addLayout(boutons, 1, 0);

    clavier_ = new ClavierChamps(this);
    clavier_->boite(txtDate_, nullptr);
    // The hour and minute boxes take digits only, each handing on to the next control; the date
    // box has no filter.
    clavier_->boite(txtHeure_, filtreChiffres, 1, txtMinute_);
    clavier_->boite(txtMinute_, filtreChiffres, 1, cboFuseau_);
    clavier_->anneau({txtDate_, txtHeure_, txtMinute_, cboFuseau_}, {cboFuseau_});

    connect(cmdBien, &QPushButton::clicked, this, &frmDateHeureEstime::cmdBien_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmDateHeureEstime::cmdAnnuler_Click);
}

void frmDateHeureEstime::definirQuestion(const QString& texte)
{
    Label1_->setText(texte);
}

TypePointJournal frmDateHeureEstime::point(qint16 source, double latitude, double longitude) const
{
    // Only the date, time and zone come from this window; the source and position come from the
    // caller.
    return pointDesChamps(source, latitude, longitude, txtDate_, txtHeure_, txtMinute_, cboFuseau_);
}

void frmDateHeureEstime::cmdBien_Click()
{
    // Both checks speak, each with its own message.
    const bool date = dateCorrecte(txtDate_->text());
    const bool heure = heureCorrecte(txtHeure_->text(), txtMinute_->text());
    // The two results are held apart rather than chained with &&, so the time check runs even when
    // the date check fails.
    if (date && heure)
        repondreOk();
}

frmDateHeureEstime& demanderDateHeureEstime()
{
    frmDateHeureEstime& invite = registre().fenetre<frmDateHeureEstime>();
    // The fields are refilled from the clock on every call, so a previous answer does not carry
    // over.
    remplirDepuisHorloge(invite.txtDate_, invite.txtHeure_, invite.txtMinute_, invite.cboFuseau_);
    invite.txtDate_->setFocus();
    invite.afficherModal();
    // Returned so the caller can read the fields through point.
    return invite;
}
