#include "fix/frmLissage.h"

#include "controls/apparence.h"
#include "controls/champsvisee.h"
#include "controls/controlessaisie.h"
#include "controls/modeedition.h"
#include "ephemeris/temps.h"
#include "fix/frmPointAstro.h"
#include "fix/positionvisee.h"
#include "fix/tracelissage.h"
#include "navigation/corrections.h"
#include "navigation/mesure.h"
#include "platform/drapeaux.h"
#include "platform/fenetres.h"
#include "platform/nombres.h"
#include "platform/services.h"
#include "texts/langue.h"
#include "texts/saisie.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

frmLissage::frmLissage(QWidget* parent) : Fenetre(parent)
{
    construire();
}

void frmLissage::Form_Load()
{
    traduireFeuille(this, QStringLiteral("frmLissage"));
    lignes_.clear();
    cboLat->setCurrentIndex(0);
    cboLong->setCurrentIndex(0);
    optManuelle->setChecked(true);
    // After the translation: the headings are never translated.
    ecrireEntetes(GrdAstro, {QStringLiteral("     Date"), QStringLiteral(" Time"), QStringLiteral("Sextant alt")});
    GrdAstro->setMaximumWidth(GrdAstro->minimumWidth());
    edition_->quitter();
    Timer1_Timer();
    Timer1->start();
}

void frmLissage::Timer1_Timer()
{
    afficherHorloge(controlesDeTop());
}

// --- Position and time -----------------------------------------------------------

void frmLissage::remplirPositionEstimee(double instant)
{
    prendreEstimeBord(controlesDePosition(), instant, *clavier_);
}

ControlesPosition frmLissage::controlesDePosition()
{
    return {txtLatDegre, txtLatMinute, cboLat, txtLongDegre, txtLongMinute, cboLong};
}

ControlesTop frmLissage::controlesDeTop()
{
    return {lblDate, lblHeure, lblFuseau, cmd3, txtDate, txtHeures, txtMinutes, txtSecondes, cboFuseau};
}

void frmLissage::optEstime_Click()
{
    if (estimeDemarree()) {
        remplirPositionEstimee(heureBord());
        return;
    }
    refuserOptionEstime(optEstime);
}

void frmLissage::cmd3_Click()
{
    const double maintenant =
        topMesure(controlesDeTop());
    // The position is the one of the first measurement.
    if (nbreHi() == 0 && optEstime->isChecked()) {
        if (estimeDemarree())
            remplirPositionEstimee(maintenant);
        else
            messageEstimeNonDemarree();
    }
    txtHiDegre->setFocus(Qt::OtherFocusReason);
}

// --- The measurements --------------------------------------------------------------

bool frmLissage::ajouterALaListe(int n)
{
    if (n < 1 || n > MAXIMUM_MESURES_LISSAGE || n > nbreHi() + 1)
        return false;
    if (!champsRemplis({{txtHiDegre, QStringLiteral("les degrés de la hauteur instrumentale")}}))
        return false;
    if (lireNombre(txtHiDegre->text()) == 0) {
        messageSurChamp(QStringLiteral("Hi est nulle, entrez la\n hauteur instrumentale"), txtHiDegre);
        return false;
    }
    if (!minutesHauteurCorrectes(txtHiMinute))
        return false;
    if (!dateHeureCorrectes(txtDate, txtHeures, txtMinutes, txtSecondes))
        return false;
    // Typed without "TOP MESURE", the time may have no zone: it is not guessed.
    if (cboFuseau->currentIndex() < 0) {
        messageSurChamp(QStringLiteral("Choisissez le fuseau horaire de la mesure."), cboFuseau);
        return false;
    }
    const std::optional<double> date = lireDate(txtDate->text());
    if (!date)
        return false;
    const LigneLissage ligne =
        ecrireLigneLissage(*date, lireNombre(txtHeures->text()), lireNombre(txtMinutes->text()),
                           lireNombre(txtSecondes->text()), cboFuseau->currentData().toInt(),
                           lireNombre(txtHiDegre->text()), lireNombre(txtHiMinute->text()));
    if (n > nbreHi())
        lignes_.append(ligne);
    else
        lignes_[n - 1] = ligne;
    afficherLigne(n);
    return true;
}

void frmLissage::afficherLigne(int n)
{
    const LigneLissage vide;
    const LigneLissage& ligne = n <= nbreHi() ? lignes_[n - 1] : vide;
    GrdAstro->item(n, 0)->setText(ligne.date);
    GrdAstro->item(n, 1)->setText(ligne.heure);
    GrdAstro->item(n, 2)->setText(ligne.hauteur);
}

void frmLissage::cmdAjouter_Click()
{
    // Ready for the next measurement, unless a check sends the keyboard to
    // the box it refuses.
    cmd3->setFocus(Qt::OtherFocusReason);
    if (nbreHi() >= MAXIMUM_MESURES_LISSAGE)
        messageProgramme(QStringLiteral("Vous ne pouvez pas entrer\n   plus de 19 hauteurs"));
    else if (ajouterALaListe(nbreHi() + 1))
        calculerLissage();
}

int frmLissage::ligneCourante() const
{
    const int r = GrdAstro->currentRow();
    return r >= 1 && r <= nbreHi() ? r : 0;
}

bool frmLissage::modeEdition() const
{
    return edition_->ligne() != 0;
}

void frmLissage::cmdModifier_Click()
{
    const int r = ligneCourante();
    if (r == 0) {
        messageProgramme(QStringLiteral("Vous n'avez pas selectionné de hauteur"));
        return;
    }
    edition_->entrer(r);
    const LigneLissage& ligne = lignes_[r - 1];
    txtHiDegre->setText(caracteresCellule(ligne.hauteur, 1, 2));
    txtHiMinute->setText(minutesCellule(ligne.hauteur, 4));
    txtDate->setText(ligne.date);
    txtHeures->setText(caracteresCellule(ligne.heure, 1, 2));
    txtMinutes->setText(caracteresCellule(ligne.heure, 4, 5));
    txtSecondes->setText(caracteresCellule(ligne.heure, 7, 8));
    if (const std::optional<HeureMesure> heure = lireHeureMesure(ligne.heure))
        cboFuseau->setCurrentIndex(cboFuseau->findData(int(heure->fuseau)));
}

void frmLissage::cmdBien_Click()
{
    // The row loaded for editing, whatever row a click on the plot made current since.
    const int r = edition_->ligne();
    if (r == 0)
        return;
    // A refused entry leaves the row open, as it was, for the navigator to mend.
    if (!ajouterALaListe(r))
        return;
    edition_->quitter();
    calculerLissage();
}

void frmLissage::cmdAnnuler_Click()
{
    edition_->quitter();
}

void frmLissage::cmdSupprimer_Click()
{
    const int r = ligneCourante();
    if (!suppressionConfirmee(r))
        return;
    lignes_.removeAt(r - 1);
    for (int n = r; n <= nbreHi() + 1; ++n)
        afficherLigne(n);
    if (selection_ > nbreHi())
        selection_ = nbreHi();
    calculerLissage();
}

// --- The fit and its plot ------------------------------------------------------------

void frmLissage::calculerLissage()
{
    const ResultatLissage r = ::calculerLissage(lignes_, selection_);
    lblDateLissee->setText(r.dateLissee);
    lblHeureLissee->setText(r.heureLissee);
    lblHauteurLissee->setText(r.hauteurLissee);
    lblHPremiere->setText(r.hPremiere);
    lblHDerniere->setText(r.hDerniere);
    lblHiMin->setText(r.hiMin);
    lblHiMax->setText(r.hiMax);
    if (r.selection > 0) {
        selection_ = r.selection;
        GrdAstro->setCurrentCell(selection_, 0);
        GrdAstro->selectRow(selection_);
    }
    Picture1->afficher(r, true);
}

void frmLissage::GrdAstro_Click(int ligne)
{
    if (ligne < 1)
        return;
    if (ligne > nbreHi()) {
        Picture1->masquerCercle();
        return;
    }
    selection_ = ligne;
    calculerLissage();
}

void frmLissage::imgHauteur_Click(int ligne)
{
    if (ligne < 1 || ligne > nbreHi())
        return;
    selection_ = ligne;
    calculerLissage();
}

// --- Hand-over and closing ------------------------------------------------------------

void frmLissage::cmdAccepter_Click()
{
    // Nothing to smooth: the list window's entry stays as the navigator left it.
    if (lignes_.isEmpty()) {
        messageProgramme(QStringLiteral("La liste des hauteurs est vide :\naucune hauteur lissée n'est à accepter."));
        return;
    }
    const QString hauteur = lblHauteurLissee->text();
    // Without a line, or with an altitude no sextant field can hold, nothing
    // goes over and the measurements stay for another try.
    if (!hauteurTransmissible(hauteur)) {
        messageProgramme(QStringLiteral("Le calcul est impossible"));
        return;
    }
    const LigneLissage& premiere = lignes_.front();
    const std::optional<HeureMesure> heure = lireHeureMesure(premiere.heure);
    // The altitude is given for the first measurement's time: so is the dead reckoning.
    const std::optional<double> date = lireDate(premiere.date);
    if (optEstime->isChecked()) {
        if (!date || !heure
            || !prendreEstimeDeLaMesure(controlesDePosition(), *date, *heure, *clavier_))
            return;
    } else if (date && heure && !suivreEstimeALaMesure(controlesDePosition(), *date, *heure, *clavier_)) {
        return;
    }
    SaisieVisee visee;
    // Boxes as loaded or emptied hold no position: the list window keeps its
    // own. A position begun there must be whole before it goes across.
    if (!positionVide(controlesDePosition())) {
        if (!positionDonnee(controlesDePosition())
            || !coordonneesCorrectes(txtLatDegre, txtLatMinute, txtLongDegre, txtLongMinute))
            return;
        visee.position = positionDesBoites(controlesDePosition());
    }
    visee.hiDegres = caracteresCellule(hauteur, 1, 2);
    visee.hiMinutes = minutesCellule(hauteur, 4);
    visee.date = premiere.date;
    visee.heures = caracteresCellule(premiere.heure, 1, 2);
    visee.minutes = caracteresCellule(premiere.heure, 4, 5);
    visee.secondes = caracteresCellule(premiere.heure, 7, 8);
    visee.fuseau = heure.value_or(HeureMesure{}).fuseau;

    frmPointAstro& liste = registre().fenetre<frmPointAstro>();
    liste.saisirVisee(visee);
    fermer();
    // Back where the navigator left it for the smoothing, not to its first box.
    registre().ramener(liste);
}

void frmLissage::cmdQuitter_Click()
{
    fermer();
}
