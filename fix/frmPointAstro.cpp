#include "fix/frmPointAstro.h"

#include "controls/champsvisee.h"
#include "controls/controlessaisie.h"
#include "controls/modeedition.h"
#include "navigation/corrections.h"
#include "navigation/fichierliste.h"
#include "navigation/initialisation.h"
#include "fix/frmLissage.h"
#include "fix/positionvisee.h"
#include "fix/frmSextant.h"
#include "controls/liaisons.h"
#include "navigation/point.h"
#include "navigation/reduction.h"
#include "platform/lirefichier.h"
#include "platform/remplacerfichier.h"
#include "ephemeris/astres.h"
#include "texts/langue.h"
#include "texts/saisie.h"
#include "ephemeris/temps.h"
#include "platform/dates.h"
#include "platform/drapeaux.h"
#include "platform/nombres.h"
#include "platform/services.h"
#include "platform/texte8bits.h"
#include "navigation/CalculsEstime.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

} // namespace

frmPointAstro::frmPointAstro(QWidget* parent) : Fenetre(parent)
{
    construire();
    dialogue_ = new DialogueFichierCommun;
}

frmPointAstro::~frmPointAstro()
{
    delete dialogue_;
}

void frmPointAstro::Form_Load()
{
    traduireFeuille(this, QStringLiteral("frmPointAstro"));
    cboEtoiles->clear();
    for (int n = PREMIERE_ETOILE; n <= DERNIERE_ETOILE_NAVIGATION; ++n)
        cboEtoiles->addItem(astres()[n].nom, n);
    remplirEntete();
    for (QComboBox* liste : {cboPlanetes, cboEtoiles, cboSoleil, cboLune, cboLat, cboLong, cboFuseau})
        liste->setCurrentIndex(0);
    optSoleil->setChecked(true);
    optManuelle->setChecked(true);
    listeEnregistree_ = true;
    sextant();
    // The navigator's index correction stays his, as the height of eye does.
    QString illisible;
    collimationGardee_ = lireCollimation(fichierIni(), &illisible).value_or(0);
    txtCollimation->setText(QString::number(collimationGardee_));
    if (!illisible.isEmpty())
        messageProgramme(illisible, BoutonsMessage::Ok, IconeMessage::Avertissement);
    correctionsPrises_.reset();
    edition_->quitter();
    afficherListe();
    Form_Activate();
    Timer1->start();
    timerLogo->start();
}

void frmPointAstro::Form_Activate()
{
    // The clock line, zone letter included, at once rather than at the next tick.
    Timer1_Timer();
    prendreCorrections();
}

void frmPointAstro::prendreCorrections()
{
    const CorrectionsPrises maintenant{sextant().elevation(), sextant().corrections(), sextant().sextant1()};
    const std::optional<CorrectionsPrises> avant = std::exchange(correctionsPrises_, maintenant);
    // Each change empties the true altitude; with nothing changed it stays.
    if (!avant || avant->elevation != maintenant.elevation)
        txtElevation->setText(maintenant.elevation);
    if (!avant || avant->tables != maintenant.tables || avant->sextant1 != maintenant.sextant1)
        calculerExcentricite();
}

void frmPointAstro::garderCollimation()
{
    const QString texte = txtCollimation->text();
    if (!entierSigne(texte))
        return;
    const int secondes = texte.trimmed().toInt();
    if (std::abs(secondes) > COLLIMATION_MAXIMALE || collimationGardee_ == secondes)
        return;
    // Said once when the file cannot take it, not at each leaving of the box.
    collimationGardee_ = secondes;
    ecrireCollimation(fichierIni(), secondes);
}

frmSextant& frmPointAstro::sextant()
{
    frmSextant& s = registre().fenetre<frmSextant>();
    if (sextantRelie_ != &s) {
        sextantRelie_ = &s;
        // Changes answered No there are no longer computed with here, whichever window comes to the front.
        connect(&s, &frmSextant::correctionsRetablies, this, [this] {
            if (estChargee())
                prendreCorrections();
        });
    }
    return s;
}

void frmPointAstro::Timer1_Timer()
{
    afficherHorloge(controlesDeTop());
}

void frmPointAstro::timerLogo_Timer()
{
    const int ancien = compteurLogo_;
    compteurLogo_ = ancien - 1 < 0 ? 7 : ancien - 1;
    logo[compteurLogo_]->show();
    logo[ancien]->hide();
}

// --- Entry ---------------------------------------------------------------------

void frmPointAstro::optEstime_Click()
{
    if (estimeDemarree()) {
        prendrePositionEstimee(heureBord());
        return;
    }
    refuserOptionEstime(optEstime);
}

void frmPointAstro::cmdChoisir_Click()
{
    liaisons().choisirAstreDansCiel();
}

void frmPointAstro::cmd3_Click()
{
    const double maintenant =
        topMesure(controlesDeTop());
    if (!optEstime->isChecked())
        return;
    if (estimeDemarree())
        prendrePositionEstimee(maintenant);
    else
        messageEstimeNonDemarree();
}

void frmPointAstro::prendrePositionEstimee(double instant)
{
    prendreEstimeBord(controlesDePosition(), instant, *clavier_);
}

ControlesPosition frmPointAstro::controlesDePosition()
{
    return {txtLatDegre, txtLatMinute, cboLat, txtLongDegre, txtLongMinute, cboLong};
}

ControlesTop frmPointAstro::controlesDeTop()
{
    return {lblDate, lblHeure, lblFuseau, cmd3, txtDate, txtHeures, txtMinutes, txtSecondes, cboFuseau};
}

void frmPointAstro::cmdCorrection_Click()
{
    registre().afficher<frmSextant>();
}

void frmPointAstro::cmdLissage_Click()
{
    frmLissage& lissage = registre().afficher<frmLissage>();
    // At the top right of the work area: whole on a laptop screen, the list's entry still in view.
    QWidget& cadre = lissage.cadre();
    if (const QWidget* zone = cadre.parentWidget())
        cadre.move(std::max(0, zone->width() - cadre.width()), 0);
}

void frmPointAstro::saisirVisee(const SaisieVisee& v)
{
    // Filled whole, then the altitude's reaction runs once on the new altitude:
    // a stale minutes text must not raise its message on the way.
    chargementChamps_ = true;
    // Still his when the navigator typed it there.
    if (v.position)
        ecrirePosition(controlesDePosition(), *v.position, *clavier_);
    clavier_->saisir(txtDate, v.date);
    clavier_->saisir(txtHeures, v.heures);
    clavier_->saisir(txtMinutes, v.minutes);
    clavier_->saisir(txtSecondes, v.secondes);
    if (const int fuseau = cboFuseau->findData(v.fuseau); fuseau >= 0)
        cboFuseau->setCurrentIndex(fuseau);
    clavier_->saisir(txtHiDegres, v.hiDegres);
    clavier_->saisir(txtHiMinutes, v.hiMinutes);
    chargementChamps_ = false;
    calculerExcentricite();
}

void frmPointAstro::viderHauteurVraie()
{
    txtHvDegres->clear();
    txtHvMinutes->clear();
}

void frmPointAstro::calculerExcentricite()
{
    viderHauteurVraie();
    const QList<QString> tables = sextant().corrections();
    QString illisible;
    const std::optional<QString> correction =
        ::calculerExcentricite(txtHiDegres->text(), txtHiMinutes->text(), tables, sextant().sextant1(), &illisible);
    excentriciteNonCalculee_ = correction ? QString() : illisible;
    if (correction) {
        TxtExcentricite->setText(*correction);
        return;
    }
    // No value rather than one the table does not show.
    if (!illisible.isEmpty())
        TxtExcentricite->clear();
}

HeureMesure frmPointAstro::heureSaisie() const
{
    return {lireNombre(txtHeures->text()), lireNombre(txtMinutes->text()), lireNombre(txtSecondes->text()),
            static_cast<qint16>(cboFuseau->currentData().toInt())};
}

int frmPointAstro::numeroAstreChoisi() const
{
    if (optLune->isChecked())
        return ASTRE_LUNE;
    if (optplanetes->isChecked())
        return cboPlanetes->currentData().toInt();
    if (optEtoiles->isChecked())
        return PREMIERE_ETOILE + cboEtoiles->currentIndex();
    return ASTRE_SOLEIL;
}

bool frmPointAstro::choisirAstre(int numero)
{
    if (numero == ASTRE_SOLEIL) {
        optSoleil->setChecked(true);
    } else if (numero == ASTRE_LUNE) {
        optLune->setChecked(true);
    } else if (const int planete = cboPlanetes->findData(numero); planete >= 0) {
        cboPlanetes->setCurrentIndex(planete);
        optplanetes->setChecked(true);
    } else if (numero >= PREMIERE_ETOILE && numero - PREMIERE_ETOILE < cboEtoiles->count()) {
        cboEtoiles->setCurrentIndex(numero - PREMIERE_ETOILE);
        optEtoiles->setChecked(true);
    } else {
        return false;
    }
    return true;
}

void frmPointAstro::revenirALaHauteur()
{
    registre().ramener(*this, txtHiDegres);
}

void frmPointAstro::cmd4_Click()
{
    if (TxtExcentricite->text().isEmpty() && !excentriciteNonCalculee_.isEmpty()) {
        viderHauteurVraie();
        messageProgramme(excentriciteNonCalculee_ + QStringLiteral(" :\nl'excentricité n'est pas calculée."));
        return;
    }
    EntreeHauteurVraie entree;
    entree.hiDegres = txtHiDegres;
    entree.hiMinutes = txtHiMinutes;
    entree.excentricite = TxtExcentricite;
    entree.collimation = txtCollimation;
    entree.elevation = txtElevation;
    entree.date = txtDate;
    entree.heures = txtHeures;
    entree.minutes = txtMinutes;
    entree.secondes = txtSecondes;
    entree.fuseau = cboFuseau->currentData().toInt();
    entree.numeroAstre = numeroAstreChoisi();
    entree.limbe = optLune->isChecked() ? cboLune->currentIndex() : cboSoleil->currentIndex();
    const std::optional<HauteurVraie> hv = calculerHauteurVraie(entree);
    if (!hv) {
        viderHauteurVraie();
        return;
    }
    txtHvDegres->setText(hv->degres);
    txtHvMinutes->setText(hv->minutes);
}

// --- The list -------------------------------------------------------------------

bool frmPointAstro::ajouterALaListe(int n)
{
    if (n < 1 || n > MAXIMUM_HAUTEURS || n > nbreHauteurs() + 1)
        return false;
    const std::optional<Mesure> ligne = mesureSaisie();
    if (!ligne)
        return false;
    if (n > nbreHauteurs())
        lignes_.append(*ligne);
    else
        lignes_[n - 1] = *ligne;
    afficherLigne(n);
    GrdAstro->setCurrentCell(n, 5);
    listeEnregistree_ = false;
    return true;
}

std::optional<Mesure> frmPointAstro::mesureSaisie()
{
    if (lireNombre(txtHvDegres->text()) == 0) {
        messageProgramme(traduireMessage(QStringLiteral("hvnulle")));
        return std::nullopt;
    }
    if (!dateHeureCorrectes(txtDate, txtHeures, txtMinutes, txtSecondes))
        return std::nullopt;
    const std::optional<double> date = lireDate(txtDate->text());
    if (!date)
        return std::nullopt;
    // Written down on deck and entered below, a sight still has the dead
    // reckoning of the moment it was taken.
    if (optEstime->isChecked()) {
        const bool gardee = modeEdition() && positionGardee_ == changementsPosition();
        if (!prendreEstimeDeLaMesure(controlesDePosition(), *date, heureSaisie(), *clavier_, gardee))
            return std::nullopt;
    } else if (!positionDonnee(controlesDePosition())
               || !suivreEstimeALaMesure(controlesDePosition(), *date, heureSaisie(), *clavier_)) {
        return std::nullopt;
    }
    // Minutes of 100 and more would not fit the fixed places of the cells.
    if (!coordonneesCorrectes(txtLatDegre, txtLatMinute, txtLongDegre, txtLongMinute))
        return std::nullopt;

    ValeursMesure v;
    v.numeroAstre = numeroAstreChoisi();
    if (etoileAbsente(v.numeroAstre)) {
        messageProgramme(QStringLiteral("Cette étoile n'a pas été lue dans le catalogue : sa hauteur ne peut pas "
                                        "être calculée."));
        return std::nullopt;
    }
    v.nomAstre = astres()[v.numeroAstre].nom;
    v.date = *date;
    v.heures = lireNombre(txtHeures->text());
    v.minutes = lireNombre(txtMinutes->text());
    v.secondes = lireNombre(txtSecondes->text());
    v.fuseau = cboFuseau->currentData().toInt();
    v.hvDegres = lireNombre(txtHvDegres->text());
    v.hvMinutes = lireNombre(txtHvMinutes->text());
    v.latDegres = lireNombre(txtLatDegre->text());
    v.latMinutes = lireNombre(txtLatMinute->text());
    v.sud = hemisphereSud(cboLat->currentText());
    v.longDegres = lireNombre(txtLongDegre->text());
    v.longMinutes = lireNombre(txtLongMinute->text());
    v.est = hemisphereEst(cboLong->currentText());
    Mesure ligne = ecrireMesure(v);
    ligne.estimee = estimeDeLaMesure(controlesDePosition(), *date, heureSaisie());
    if (!completerMesure(ligne))
        return std::nullopt;
    return ligne;
}

void frmPointAstro::cmdAjouter_Click()
{
    if (nbreHauteurs() >= MAXIMUM_HAUTEURS) {
        messageProgramme(QStringLiteral("Vous ne pouvez pas entrer\n   plus de 19 hauteurs"));
        return;
    }
    if (ajouterALaListe(nbreHauteurs() + 1))
        calculerPointAstro();
}

int frmPointAstro::ligneCourante() const
{
    const int r = GrdAstro->currentRow();
    return r >= 1 && r <= nbreHauteurs() ? r : 0;
}

void frmPointAstro::cmdModifier_Click()
{
    const int r = ligneCourante();
    if (r == 0) {
        messageProgramme(QStringLiteral("Vous n'avez pas selectionné de hauteur"));
        return;
    }
    const Mesure& ligne = lignes_[r - 1];
    const std::optional<int> numero = lireNumeroAstreMesure(ligne.numeroAstre);
    chargementChamps_ = true;
    const bool astreChoisi = numero && choisirAstre(*numero);
    chargementChamps_ = false;
    if (!astreChoisi) {
        // Only a list file written elsewhere brings a body the entry cannot choose.
        messageProgramme(QStringLiteral("Cet astre ne peut pas être choisi dans la saisie :\nla mesure ne peut pas être modifiée."));
        return;
    }
    edition_->entrer(r);
    activerAjoutAuJournal();

    chargementChamps_ = true;
    // The row keeps no sextant reading: the boxes would still hold another
    // sight's, which "Calcul hauteur vraie" would give this row after a
    // change of its time or body. Emptied, the computation asks for it.
    txtHiDegres->clear();
    txtHiMinutes->clear();
    txtHvDegres->setText(caracteresCellule(ligne.hauteurVraie, 1, 2));
    txtHvMinutes->setText(minutesCellule(ligne.hauteurVraie, 4));
    // The row's position is still whoever's gave it: the dead reckoning of
    // its time follows that time, the navigator's stays his.
    const Auteur auteur = ligne.estimee ? Auteur::Programme : Auteur::Navigateur;
    choisirEntree(*cboLat, ligne.latitude.endsWith(QLatin1Char('N')) ? 0 : 1, auteur);
    ecrireBoite(*txtLatDegre, caracteresCellule(ligne.latitude, 1, 2), auteur);
    ecrireBoite(*txtLatMinute, minutesCellule(ligne.latitude, 4), auteur);
    choisirEntree(*cboLong, ligne.longitude.endsWith(QLatin1Char('W')) ? 1 : 0, auteur);
    ecrireBoite(*txtLongDegre, caracteresCellule(ligne.longitude, 1, 3), auteur);
    ecrireBoite(*txtLongMinute, minutesCellule(ligne.longitude, 5), auteur);
    txtDate->setText(ligne.date);
    txtHeures->setText(caracteresCellule(ligne.heure, 1, 2));
    txtMinutes->setText(caracteresCellule(ligne.heure, 4, 5));
    txtSecondes->setText(caracteresCellule(ligne.heure, 7, 8));
    const std::optional<HeureMesure> heure = lireHeureMesure(ligne.heure);
    const int fuseau = heure ? cboFuseau->findData(int(heure->fuseau)) : -1;
    if (fuseau >= 0)
        cboFuseau->setCurrentIndex(fuseau);
    // Of that minute only: a new time takes its own.
    const std::optional<double> date = lireDateMesure(ligne);
    if (ligne.estimee && date && heure)
        marquerPosition(controlesDePosition(), Auteur::Programme, cleMesure(*date, *heure));
    chargementChamps_ = false;
    // A position he kept for that time is not asked about again until the
    // position or the time changes.
    positionGardee_.clear();
    if (!ligne.estimee)
        positionGardee_ = changementsPosition();
}

std::vector<ChangementsBoite> frmPointAstro::changementsPosition() const
{
    std::vector<ChangementsBoite> changements;
    for (const QWidget* boite : std::initializer_list<const QWidget*>{
             txtLatDegre, txtLatMinute, cboLat, txtLongDegre, txtLongMinute, cboLong, txtDate, txtHeures,
             txtMinutes, txtSecondes, cboFuseau})
        changements.push_back(changementsDe(*boite));
    return changements;
}

std::optional<PositionDonnee> frmPointAstro::positionPourLeCiel(double instant)
{
    return positionPourLaVue(controlesDePosition(), optEstime->isChecked(), instant);
}

bool frmPointAstro::modeEdition() const
{
    return edition_->ligne() != 0;
}

void frmPointAstro::cmdBien_Click()
{
    // The row loaded for editing, whatever row other windows made current since.
    const int r = edition_->ligne();
    if (r == 0)
        return;
    // A refused entry leaves the row open, as it was, for the navigator to mend.
    if (!ajouterALaListe(r))
        return;
    edition_->quitter();
    calculerPointAstro();
}

void frmPointAstro::cmdAnnuler_Click()
{
    edition_->quitter();
    activerAjoutAuJournal();
}

void frmPointAstro::cmdSupprimer_Click()
{
    const int r = ligneCourante();
    if (suppressionConfirmee(r)) {
        lignes_.removeAt(r - 1);
        afficherListe();
        listeEnregistree_ = false;
    }
    calculerPointAstro();
}

void frmPointAstro::cmdEffacer_Click()
{
    if (lignes_.isEmpty())
        return;
    if (messageProgramme(QStringLiteral("Voulez-vous effacer toute\n  la liste de hauteurs?"), BoutonsMessage::OuiNon,
                IconeMessage::Avertissement)
        != ReponseMessage::Oui)
        return;
    lignes_.clear();
    afficherListe();
    listeEnregistree_ = true;
    calculerPointAstro();
}

void frmPointAstro::afficherLigne(int n)
{
    const Mesure vide;
    const Mesure& ligne = n <= nbreHauteurs() ? lignes_[n - 1] : vide;
    for (int c = 0; c < NOMBRE_COLONNES_MESURE; ++c)
        GrdAstro->item(n, c)->setText(celluleMesure(ligne, c));
}

void frmPointAstro::afficherListe()
{
    for (int n = 1; n <= MAXIMUM_HAUTEURS; ++n)
        afficherLigne(n);
}

void frmPointAstro::calculerPointAstro()
{
    montrerPointAstro(true);
}

void frmPointAstro::montrerPointAstro(bool avertir)
{
    const ResultatPoint r = ::calculerPointAstro(lignes_);
    lblMethode->setText(r.lblMethode);
    if (r.lblHeurePA)
        lblHeurePA->setText(*r.lblHeurePA);
    lblLatitudeA->setText(r.lblLatitudeA);
    lblLongitudeA->setText(r.lblLongitudeA);
    lblRayonDI->setText(r.lblRayonDI);
    lblAz->setText(r.lblAz);
    lblDist->setText(r.lblDist);
    lblCoupe->setText(r.lblCoupe);
    pointAffiche_ = r.cmdAjouterAuJournal;
    activerAjoutAuJournal();
    if (r.ligneCourante > 0)
        GrdAstro->setCurrentCell(r.ligneCourante, 5);
    if (avertir && !r.avertissement.isEmpty())
        messageProgramme(r.avertissement);
}

void frmPointAstro::activerAjoutAuJournal()
{
    // While a row is edited the fix shown is the one of the list before the change.
    cmdAjouterAuJournal->setEnabled(pointAffiche_ && !modeEdition());
}

int frmPointAstro::cmdAjouterAuJournal_Click()
{
    // The list, the fix and the button stay: each click enters the fix once more.
    if (!pointAffiche_ || lignes_.isEmpty())
        return 0;
    // A fix of lines that cross poorly goes into the logbook only when the
    // navigator takes it as it is: nothing there marks it.
    if (!lblCoupe->text().isEmpty()
        && messageProgramme(QString(lblCoupe->text()).replace(u'\n', u' ')
                                + QStringLiteral("\nAjouter quand même ce point au journal ?"),
                            BoutonsMessage::OuiNon, IconeMessage::Avertissement, ReponseMessage::Non)
               != ReponseMessage::Oui)
        return 0;
    return liaisons().ajouterPointAstroAuJournal(lignes_.last(), lblLatitudeA->text(), lblLongitudeA->text());
}

// --- File, printing, copy -------------------------------------------------------

bool frmPointAstro::cmdEnregistrer_Click()
{
    if (!enregistrer(lignes_))
        return false;
    listeEnregistree_ = true;
    return true;
}

bool frmPointAstro::enregistrer(const QList<Mesure>& liste)
{
    for (;;) {
        const std::optional<QString> chemin = dialogue_->enregistrer(QStringLiteral(".ast"), Qt::CaseSensitive);
        if (!chemin)
            return false;
        if (QFileInfo::exists(*chemin)) {
            const ReponseMessage reponse =
                messageProgramme(nomCite(QFileInfo(*chemin).fileName()) + QStringLiteral(" existe déjà,\nvoulez-vous le supprimer ?"),
                        BoutonsMessage::OuiNonAnnuler, IconeMessage::Avertissement);
            if (reponse == ReponseMessage::Non)
                continue;
            if (reponse != ReponseMessage::Oui)
                return false;
        }
        QString erreur;
        if (!enregistrerListe(*chemin, liste, &erreur)) {
            messageProgramme(messageEnregistrementImpossible(*chemin, erreur), BoutonsMessage::Ok, IconeMessage::Critique);
            return false;
        }
        return true;
    }
}

void frmPointAstro::cmdOuvrir_Click()
{
    if (!lignes_.isEmpty()
        && messageProgramme(QStringLiteral("Ouvrir une liste effacera la liste actuelle\n              continuer ?"),
                   BoutonsMessage::OuiNon)
               != ReponseMessage::Oui)
        return;
    dialogue_->filtre = QStringLiteral("Fichiers astro (*.ast)|*.ast");
    if (const std::optional<QString> chemin = dialogue_->ouvrir())
        ouvrirListe(*chemin);
}

bool frmPointAstro::ouvrirListe(const QString& chemin)
{
    QString erreur;
    const std::optional<LectureListe> lecture = chargerListe(chemin, &erreur);
    if (!lecture) {
        messageProgramme(messageOuvertureImpossible(chemin, erreur),
                BoutonsMessage::Ok, IconeMessage::Critique);
        return false;
    }
    std::optional<int> illisible = lecture->enregistrementIllisible;
    QString raison = lecture->raisonIllisible;
    QList<Mesure> lues;
    for (Mesure ligne : lecture->enregistrements) {
        ligne.estimee = positionDeLEstime(ligne);
        if (!completerMesure(ligne)) {
            illisible = static_cast<int>(lues.size());
            raison.clear();
            break;
        }
        lues.append(ligne);
    }
    lignes_ = lues;
    afficherListe();
    const QString nom = nomCite(QFileInfo(chemin).fileName());
    if (illisible)
        messageProgramme(QStringLiteral("La hauteur %1 de %2 est illisible :\n%3seules les hauteurs qui la précèdent sont chargées.")
                    .arg(*illisible + 1)
                    .arg(nom, raison.isEmpty() ? QString() : raison + QStringLiteral(" ;\n")),
                BoutonsMessage::Ok, IconeMessage::Avertissement);
    else if (lecture->nombreDansFichier > MAXIMUM_HAUTEURS)
        messageProgramme(QStringLiteral("%1 contient %2 hauteurs :\nseules les %3 premières sont chargées.")
                    .arg(nom, QString::number(lecture->nombreDansFichier), QString::number(MAXIMUM_HAUTEURS)),
                BoutonsMessage::Ok, IconeMessage::Avertissement);
    calculerPointAstro();
    return true;
}

bool frmPointAstro::remplacerListe(const QString& chemin)
{
    if (!listeEnregistree_) {
        const ReponseMessage reponse =
            messageProgramme(QStringLiteral("Voulez-vous enregistrer la liste\n  de hauteurs avant de la remplacer ?"),
                             BoutonsMessage::OuiNonAnnuler, IconeMessage::Avertissement);
        if (reponse != ReponseMessage::Non && (reponse != ReponseMessage::Oui || !cmdEnregistrer_Click()))
            return false;
    }
    if (!ouvrirListe(chemin))
        return false;
    // The name last written is the navigator's file, not this list's.
    dialogue_->nom.clear();
    return true;
}

void frmPointAstro::cmdImprimer_Click()
{
    if (lignes_.isEmpty()) {
        messageProgramme(QStringLiteral("la liste est vide"));
        return;
    }
    ServiceImpression& imprimante = serviceImpression();
    imprimante.ligne(QString());
    imprimante.police(QStringLiteral("Courier New"), 11);
    imprimante.ligne(enteteImpression());
    for (const Mesure& ligne : lignes_)
        imprimante.ligne(ligneListe(ligne));
    terminerImpression(QStringLiteral("La liste n'a pas pu être imprimée."));
}

void frmPointAstro::cmdCopier_Click()
{
    if (lignes_.isEmpty()) {
        messageProgramme(QStringLiteral("la liste est vide"));
        return;
    }
    QList<QString> texte;
    for (const Mesure& ligne : lignes_)
        texte.append(ligneListe(ligne));
    servicePressePapiers().ecrireTexte(texteCopie(texte));
}

// --- Closing --------------------------------------------------------------------

DecisionFermeture frmPointAstro::Form_QueryUnload(RaisonFermeture)
{
    // Only the answers: another window may yet refuse the main window's
    // closing, and the edit must then be as it was. The row is written or
    // dropped once the close goes ahead.
    modificationRetenue_.reset();
    std::optional<Mesure> retenue;
    if (modeEdition()) {
        const int r = edition_->ligne();
        const QString question =
            QStringLiteral("Voulez-vous enregistrer la modification\n  de la hauteur %1 avant de fermer ?").arg(r);
        switch (messageProgramme(question, BoutonsMessage::OuiNonAnnuler, IconeMessage::Avertissement)) {
        case ReponseMessage::Oui:
            // A refused entry keeps the row open for editing, and the window.
            retenue = mesureSaisie();
            if (!retenue)
                return DecisionFermeture::Refus;
            break;
        case ReponseMessage::Non:
            break;
        default:
            return DecisionFermeture::Refus;
        }
    }
    // The row kept changes the list: the list is asked about even when it was saved.
    if (listeEnregistree_ && !retenue)
        return DecisionFermeture::Accord;
    const DecisionFermeture decision =
        demanderEnregistrement(QStringLiteral("Voulez-vous enregistrer la liste\n  de hauteurs avant de fermer ?"));
    if (decision != DecisionFermeture::Refus && retenue)
        modificationRetenue_ = {edition_->ligne(), *retenue};
    return decision;
}

bool frmPointAstro::Form_EnregistrerAvantFermeture()
{
    // The list as the close leaves it: the edited row as the answer said.
    QList<Mesure> liste = lignes_;
    const std::optional<std::pair<int, Mesure>> retenue = modificationRetenue_;
    if (retenue && retenue->first <= liste.size())
        liste[retenue->first - 1] = retenue->second;
    if (!enregistrer(liste))
        return false;
    // Written, the list is the window's: should a later save not go through,
    // the program runs on showing the file, the edit ended as "Bien" ends it.
    listeEnregistree_ = true;
    if (!retenue)
        return true;
    modificationRetenue_.reset();
    lignes_ = liste;
    afficherLigne(retenue->first);
    edition_->quitter();
    // No box between two saves: a warning of the fix waits for the list's next change.
    montrerPointAstro(false);
    return true;
}

void frmPointAstro::Form_Unload()
{
    garderCollimation();
    modificationRetenue_.reset();
    edition_->quitter();
    lignes_.clear();
    listeEnregistree_ = true;
}

void frmPointAstro::cmdFermer_Click()
{
    fermer();
}

void afficherPointAstro()
{
    frmPointAstro& liste = registre().afficher<frmPointAstro>();
    liste.cadre().move(0, 0);
}
