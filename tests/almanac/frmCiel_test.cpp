#include "almanac/frmCiel.h"
#include "platform/auteurs.h"

#include "ephemeris/astres.h"
#include "ephemeris/jourjulien.h"
#include "texts/langue.h"
#include "texts/saisie.h"
#include "ephemeris/temps.h"
#include "texts/textes.h"
#include "fix/frmPointAstro.h"
#include "navigation/levercoucher.h"
#include "support/clavier.h"
#include "support/programme_catalogue.h"
#include "platform/dates.h"
#include "platform/drapeaux.h"
#include "support/services_doubles.h"
#include "support/touches_bureau.h"
#include "support/test_paths.h"
#include "navigation/CalculsEstime.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <set>

namespace {

// Evening twilight of the March equinox at 0° 0', zone Z: stars up, the Sun just set.
const QDateTime crepuscule(QDate(2026, 3, 20), QTime(18, 30, 0));

double lireNombreLabel(QString texte)
{
    return texte.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// "-01°30,00" back to degrees.
double lireHauteurLabel(const QString& texte)
{
    const bool negatif = texte.startsWith(QLatin1Char('-'));
    const QString t = negatif ? texte.mid(1) : texte;
    const double valeur = t.left(2).toDouble() + lireNombreLabel(t.mid(3)) / 60;
    return negatif ? -valeur : valeur;
}

class FenetreCiel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reinitialiserAstres();
        programme_.emplace();
        ASSERT_TRUE(programme_->pret());
        fuseauCourant = 0;
        lettreFuseauCourant = QStringLiteral("Z");
        correctionHorloge = 0;
        choixAstreDepuisCiel = false;
        definirEstimeDemarree(false);
        zone_.resize(1366, 740);
        zone_.show();
        registre().definirZoneMdi(&zone_);
    }
    void TearDown() override
    {
        registre().dechargerTout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        registre().definirZoneMdi(nullptr);
        programme_.reset();
        definirEstimeDemarree(false);
        reinitialiserAstres();
    }

    // The sky view as the main menu opens it.
    frmCiel& ouvrir()
    {
        ciel_ = &registre().afficher<frmCiel>();
        QApplication::processEvents();
        return *ciel_;
    }
    frmCiel& ciel() { return *ciel_; }
    frmPointAstro& liste() { return registre().fenetre<frmPointAstro>(); }

    template <class T = QWidget>
    T* w(const QString& nom, QWidget* dans = nullptr)
    {
        T* c = (dans ? dans : static_cast<QWidget*>(ciel_))->findChild<T*>(nom);
        EXPECT_NE(c, nullptr) << nom.toStdString();
        return c;
    }
    QLineEdit* champ(const char* nom, QWidget* dans = nullptr) { return w<QLineEdit>(QString::fromLatin1(nom), dans); }
    QComboBox* boite(const char* nom, QWidget* dans = nullptr) { return w<QComboBox>(QString::fromLatin1(nom), dans); }
    QString etiquette(const char* nom) { return w<QLabel>(QString::fromLatin1(nom))->text(); }
    void cliquer(const char* nom) { w<QPushButton>(QString::fromLatin1(nom))->click(); }

    void saisirPosition(QWidget* fenetre, const QString& latD, const QString& latM, int latH, const QString& lonD,
                        const QString& lonM, int lonH)
    {
        // As the navigator gives it.
        const Auteur n = Auteur::Navigateur;
        ecrireBoite(*champ("txtLatDegre", fenetre), latD, n);
        ecrireBoite(*champ("txtLatMinute", fenetre), latM, n);
        choisirEntree(*boite("cboLat", fenetre), latH, n);
        ecrireBoite(*champ("txtLongDegre", fenetre), lonD, n);
        ecrireBoite(*champ("txtLongMinute", fenetre), lonM, n);
        choisirEntree(*boite("cboLong", fenetre), lonH, n);
    }

    // "Choisir sur la vue du ciel ..." in the list window: the view it opens.
    void choisirDepuisLaListe(frmPointAstro& fenetreListe)
    {
        w<QPushButton>(QStringLiteral("cmdChoisir"), &fenetreListe)->click();
        QApplication::processEvents();
        ciel_ = registre().chargee<frmCiel>();
        ASSERT_NE(ciel_, nullptr);
    }

    QLabel* marqueAstre(int n) { return w<QLabel>(QStringLiteral("imgAstre(%1)").arg(n)); }
    QLabel* marqueEtoile(int i) { return w<QLabel>(QStringLiteral("imgEtoile(%1)").arg(i)); }

    // Markers shown, with the body number each carries.
    std::vector<std::pair<QLabel*, int>> marquesVisibles()
    {
        std::vector<std::pair<QLabel*, int>> marques;
        for (int i = 1; i <= ASTRE_NEPTUNE; ++i)
            if (!marqueAstre(i)->isHidden())
                marques.emplace_back(marqueAstre(i), marqueAstre(i)->property("Tag").toInt());
        for (int i = 0; i < NOMBRE_MARQUES_ETOILES; ++i)
            if (!marqueEtoile(i)->isHidden())
                marques.emplace_back(marqueEtoile(i), marqueEtoile(i)->property("Tag").toInt());
        return marques;
    }

    void survoler(QLabel* marque)
    {
        const QPointF centre(marque->width() / 2.0, marque->height() / 2.0);
        QMouseEvent mouvement(QEvent::MouseMove, centre, marque->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(marque, &mouvement);
    }
    void cliquerMarque(QLabel* marque)
    {
        QTest::mouseClick(marque, Qt::LeftButton, Qt::NoModifier, QPoint(marque->width() / 2, marque->height() / 2));
        QApplication::processEvents();
    }

    // The direction of the sky under a marker, read back from its place on the
    // surface (zenithal projection, view azimuth 0).
    std::pair<double, double> directionSousMarque(QLabel* marque, bool etoile)
    {
        QWidget* pic = w<QWidget>(QStringLiteral("pic"));
        const double unites = 1440.0 / pic->logicalDpiX();
        const CadreCiel cadre = cadreCiel(pic->width() * unites, pic->height() * 1440.0 / pic->logicalDpiY(), 0, true);
        const double x = etoile ? (marque->x() + 0.5) * unites + DEMI_MARQUE_ETOILE
                                : (marque->x() + marque->width() / 2 + 0.5) * unites;
        const double y = etoile ? (marque->y() + 0.5) * unites + DEMI_MARQUE_ETOILE
                                : (marque->y() + marque->height() / 2 + 0.5) * unites;
        const double dx = x - cadre.centreX;
        const double dy = y - cadre.centreY;
        const double hauteur = 90 - std::hypot(dx, dy) / cadre.echelle;
        double azimut = 90 - std::atan2(dy, dx) * 180 / 3.141592653589793;
        azimut = std::fmod(azimut + 720, 360);
        return {azimut, hauteur};
    }

    HorlogeFixe horloge{crepuscule};
    MessagesScriptes messages;
    ImprimanteEnregistreuse imprimante;
    QMdiArea zone_;
    frmCiel* ciel_ = nullptr;

private:
    std::optional<ProgrammeAvecCatalogue> programme_;
};

} // namespace

TEST_F(FenetreCiel, ActivationDrawsTheSkyOfTheProgramClock)
{
    ouvrir();
    EXPECT_EQ(champ("txtDate")->text(), QStringLiteral("20/03/2026"));
    EXPECT_EQ(champ("txtHeure")->text(), QStringLiteral("1830"));
    EXPECT_EQ(boite("cboFuseau")->currentText(), QStringLiteral("Z"));
    EXPECT_EQ(ciel().dernierCalcul(), CalculCiel::TableEntiere);
    EXPECT_EQ(jjDernierCalcul(), jourJulien(versDateValeur(crepuscule)));
    EXPECT_EQ(observateurDernierCalcul().latitude, 0);

    // Every body above -2° has its marker, and the first 53 navigational stars theirs.
    std::set<int> attendus;
    int etoiles = 0;
    for (int n = ASTRE_SOLEIL; n <= DERNIERE_ETOILE_NAVIGATION; ++n)
        if (astres()[n].hauteur > HAUTEUR_MINIMALE_CIEL && (n <= ASTRE_NEPTUNE || etoiles++ < NOMBRE_MARQUES_ETOILES))
            attendus.insert(n);
    std::set<int> dessines;
    for (const auto& [marque, numero] : marquesVisibles())
        dessines.insert(numero);
    EXPECT_EQ(dessines, attendus);
    EXPECT_GT(etoiles, 20);
    EXPECT_TRUE(marqueAstre(ASTRE_SOLEIL)->isHidden());  // set 6° ago

    // Display choices redraw from the table as it stands.
    w<QCheckBox>(QStringLiteral("chkNom"))->click();
    EXPECT_EQ(ciel().dernierCalcul(), CalculCiel::Aucun);
    w<QRadioButton>(QStringLiteral("optHorizontale"))->click();
    EXPECT_EQ(ciel().dernierCalcul(), CalculCiel::Aucun);
    champ("txtLongDegre")->setText(QStringLiteral("010"));
    cliquer("cmdRafraichir");
    EXPECT_EQ(ciel().dernierCalcul(), CalculCiel::HauteursAzimuts);
    // The sight reduction wrote an entry for another instant: the view recomputes.
    calculerAstre(jjDernierCalcul() - 1, ASTRE_LUNE);
    cliquer("cmdRafraichir");
    EXPECT_EQ(ciel().dernierCalcul(), CalculCiel::TableEntiere);
}

TEST_F(FenetreCiel, PointingAtAMarkerReadsBackItsBody)
{
    ouvrir();
    const auto marques = marquesVisibles();
    ASSERT_FALSE(marques.empty());
    for (const auto& [marque, numero] : marques) {
        SCOPED_TRACE(numero);
        survoler(marque);
        const Astre& astre = astres()[numero];
        EXPECT_EQ(etiquette("lblNom"), astre.nom);
        EXPECT_EQ(etiquette("lblRang"), astre.rang);
        EXPECT_NEAR(lireNombreLabel(etiquette("lblAzimuth")), astre.azimut, 0.05);
        EXPECT_NEAR(lireHauteurLabel(etiquette("lblHauteur")), astre.hauteur, 0.0001);
        // The marker stands where that body is on the drawing, to a pixel (0.4°).
        const auto [azimut, hauteur] = directionSousMarque(marque, marque->objectName().startsWith("imgEtoile"));
        EXPECT_NEAR(hauteur, astre.hauteur, 0.6);
        EXPECT_NEAR(std::remainder(azimut - astre.azimut, 360) * std::cos(astre.hauteur * 3.14159265 / 180), 0, 0.6);
    }
}

TEST_F(FenetreCiel, BodyBelowTheHorizonReadsWithItsSign)
{
    ouvrir();
    QLabel* basse = nullptr;
    for (const auto& [marque, numero] : marquesVisibles())
        if (astres()[numero].hauteur < 0)
            basse = marque;
    ASSERT_NE(basse, nullptr) << "no star between -2 and 0 degrees at this instant";
    survoler(basse);
    const double hauteur = astres()[basse->property("Tag").toInt()].hauteur;
    EXPECT_TRUE(etiquette("lblHauteur").startsWith(QLatin1Char('-'))) << etiquette("lblHauteur").toStdString();
    EXPECT_NEAR(lireHauteurLabel(etiquette("lblHauteur")), hauteur, 0.0001);
}

TEST_F(FenetreCiel, MoonShowsItsAgeAndPhase)
{
    // Under the Moon, which then stands at the zenith.
    calculerTousLesAstres(jourJulien(versDateValeur(crepuscule)));
    const Astre lune = astres()[ASTRE_LUNE];
    ouvrir();
    const double latitude = lune.declinaison;
    const double longitude = lune.angleHoraire > 180 ? lune.angleHoraire - 360 : lune.angleHoraire;
    saisirPosition(&ciel(), QString::number(int(std::fabs(latitude))),
                   QString::number(std::fmod(std::fabs(latitude), 1) * 60, 'f', 2), latitude < 0 ? 1 : 0,
                   QString::number(int(std::fabs(longitude))),
                   QString::number(std::fmod(std::fabs(longitude), 1) * 60, 'f', 2), longitude > 0 ? 1 : 0);
    cliquer("cmdRafraichir");
    QLabel* marque = marqueAstre(ASTRE_LUNE);
    ASSERT_FALSE(marque->isHidden());
    EXPECT_GT(astres()[ASTRE_LUNE].hauteur, 89.9);
    survoler(marque);
    EXPECT_EQ(etiquette("lblConstellation"),
              QStringLiteral("Age : %1 jours").arg(QString::number(lune.magnitude, 'f', 2).replace('.', ',')));
    EXPECT_EQ(etiquette("lblRang"), QString());
    const int phase = phaseLune(lune.magnitude);
    EXPECT_EQ(marque->pixmap().toImage(), w<QLabel>(QStringLiteral("imgLune(%1)").arg(phase))->pixmap().toImage());
}

TEST_F(FenetreCiel, ActivationKeepsTheChosenHemispheres)
{
    ouvrir();
    saisirPosition(&ciel(), QStringLiteral("45"), QStringLiteral("30.00"), 1, QStringLiteral("120"),
                   QStringLiteral("15.00"), 1);
    cliquer("cmdRafraichir");
    EXPECT_DOUBLE_EQ(observateurDernierCalcul().latitude, -45.5);
    EXPECT_DOUBLE_EQ(observateurDernierCalcul().longitude, 120.25);  // West positive

    registre().afficher(liste());
    QApplication::processEvents();
    registre().afficher(ciel());
    QApplication::processEvents();
    EXPECT_EQ(boite("cboLat")->currentText(), QStringLiteral("S"));
    EXPECT_EQ(boite("cboLong")->currentText(), QStringLiteral("W"));
    EXPECT_DOUBLE_EQ(observateurDernierCalcul().latitude, -45.5);
    EXPECT_DOUBLE_EQ(observateurDernierCalcul().longitude, 120.25);
    EXPECT_FALSE(marquesVisibles().empty());  // drawn again for the southern observer
}

TEST_F(FenetreCiel, RefusedFieldLeavesTheViewAsItWas)
{
    const QString dateRefusee = messageDateIncorrecte(QStringLiteral("31/02/2026"));
    const QString format = QStringLiteral("The date has to be written like the Short Date in the local settings of windows");
    const QString heure = QStringLiteral("L'heure n'est pas correcte");
    const QString position = QStringLiteral("Vos coordonnées ne sont pas correctes");
    const struct
    {
        const char* champ;
        const char* texte;
        QStringList messages;
    } cas[] = {
        {"txtDate", "31/02/2026", {dateRefusee, format}},
        {"txtHeure", "2460", {heure}},
        {"txtHeure", "7", {QStringLiteral("Entrez les minutes de l'heure.")}},
        {"txtHeure", "", {QStringLiteral("Entrez l'heure.")}},
        {"txtHeure", "123", {heure}},
        {"txtLatDegre", "", {QStringLiteral("Entrez les degrés de la latitude.")}},
        {"txtLongDegre", "", {QStringLiteral("Entrez les degrés de la longitude.")}},
        {"txtLatDegre", "95", {position}},
        {"txtLongMinute", "60", {position}},
    };
    ouvrir();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ);
        SCOPED_TRACE(c.texte);
        QLineEdit* entree = champ(c.champ);
        const QString avant = entree->text();
        entree->setText(QString::fromLatin1(c.texte));  // clears the view
        const QImage vue = ciel().imageCiel();
        const double jj = jjDernierCalcul();
        messages.affiches.clear();

        cliquer("cmdRafraichir");
        w<QCheckBox>(QStringLiteral("chkQuadrillage"))->click();
        cliquer("cmdImprimer");
        EXPECT_EQ(messages.textes(), c.messages + c.messages + c.messages);
        EXPECT_EQ(ciel().imageCiel(), vue);
        EXPECT_TRUE(marquesVisibles().empty());
        EXPECT_EQ(jjDernierCalcul(), jj);
        EXPECT_TRUE(imprimante.documents.empty());

        entree->setText(avant);
        cliquer("cmdRafraichir");
        EXPECT_FALSE(marquesVisibles().empty());
    }
}

TEST_F(FenetreCiel, ChoosingABodyForTheListWindow)
{
    frmPointAstro& fenetreListe = registre().afficher<frmPointAstro>();
    saisirPosition(&fenetreListe, QStringLiteral("45"), QStringLiteral("30.5"), 1, QStringLiteral("120"),
                   QStringLiteral("15"), 1);
    w<QRadioButton>(QStringLiteral("optEtoiles"), &fenetreListe)->setChecked(true);
    w<QPushButton>(QStringLiteral("cmdChoisir"), &fenetreListe)->click();
    QApplication::processEvents();

    frmCiel* vue = registre().chargee<frmCiel>();
    ASSERT_NE(vue, nullptr);
    ciel_ = vue;
    EXPECT_TRUE(choixAstreDepuisCiel);
    EXPECT_TRUE(vue->isVisible());
    EXPECT_EQ(vue->cadre().pos(), QPoint(0, 0));
    EXPECT_EQ(champ("txtLatDegre")->text(), QStringLiteral("45"));
    EXPECT_EQ(champ("txtLatMinute")->text(), QStringLiteral("30.5"));
    EXPECT_EQ(boite("cboLat")->currentText(), QStringLiteral("S"));
    EXPECT_EQ(champ("txtLongDegre")->text(), QStringLiteral("120"));
    EXPECT_EQ(boite("cboLong")->currentText(), QStringLiteral("W"));
    EXPECT_DOUBLE_EQ(observateurDernierCalcul().latitude, -(45 + 30.5 / 60));

    // In this mode the view will not close before a body is chosen.
    cliquer("cmdFermer");
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Cliquez sur un astre")});
    EXPECT_TRUE(vue->isVisible());

    // Mid-morning at 120° W: the Sun is up.
    QLabel* soleil = marqueAstre(ASTRE_SOLEIL);
    ASSERT_FALSE(soleil->isHidden());
    cliquerMarque(soleil);
    EXPECT_TRUE(w<QRadioButton>(QStringLiteral("optSoleil"), &fenetreListe)->isChecked());
    EXPECT_FALSE(choixAstreDepuisCiel);
    EXPECT_FALSE(vue->isVisible());
    EXPECT_TRUE(fenetreListe.isVisible());
    EXPECT_EQ(zone_.activeSubWindow(), &fenetreListe.cadre());
}

// Opened to choose a body, the view takes the ship's position from the list
// window only where someone gave it: a position nobody gave, or without its
// hemispheres, is refused by name, the view left undrawn with no position in
// its boxes, so that no body can be chosen; said once, until that position
// changes. In "Estime" mode, where the navigator typed nothing, the view
// takes the dead reckoning of its instant.
TEST_F(FenetreCiel, ChoosingABodyTakesOnlyAPositionSomeoneGave)
{
    const QString contexte =
        QStringLiteral("La vue du ciel prend la position du navire dans la fenêtre « Point astro ».\n\n");
    const auto cases = [this] {
        return champ("txtLatDegre")->text() + champ("txtLatMinute")->text() + champ("txtLongDegre")->text()
               + champ("txtLongMinute")->text();
    };
    const struct
    {
        const char* nom;
        std::function<void(frmPointAstro&)> preparer;
        QString message;
    } cas[] = {
        {"a fresh list window", [](frmPointAstro&) {},
         QStringLiteral("Entrez la position du navire : ses cases gardent les valeurs d'ouverture\nde la fenêtre, "
                        "que personne n'a saisies.")},
        {"blank hemispheres",
         [this](frmPointAstro& l) {
             saisirPosition(&l, QStringLiteral("45"), QStringLiteral("30.5"), 1, QStringLiteral("120"),
                            QStringLiteral("15"), 1);
             for (const char* nom : {"cboLat", "cboLong"})
                 ecrireBoite(*boite(nom, &l)->lineEdit(), {}, Auteur::Navigateur);
         },
         QStringLiteral("Entrez l'hémisphère de la latitude.")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        frmPointAstro& fenetreListe = registre().afficher<frmPointAstro>();
        c.preparer(fenetreListe);
        messages.affiches.clear();
        w<QPushButton>(QStringLiteral("cmdChoisir"), &fenetreListe)->click();
        QApplication::processEvents();
        ciel_ = registre().chargee<frmCiel>();
        ASSERT_NE(ciel_, nullptr);
        EXPECT_EQ(messages.textes(), QStringList{contexte + c.message});
        EXPECT_EQ(cases(), QString());
        EXPECT_TRUE(marquesVisibles().empty());

        // Back to the view with nothing changed there: nothing said again.
        registre().afficher(fenetreListe);
        registre().afficher(ciel());
        EXPECT_EQ(messages.affiches.size(), 1u);

        // The position given there, the sky of the ship is drawn.
        registre().afficher(fenetreListe);
        saisirPosition(&fenetreListe, QStringLiteral("45"), QStringLiteral("30.5"), 1, QStringLiteral("120"),
                       QStringLiteral("15"), 1);
        registre().afficher(ciel());
        EXPECT_EQ(messages.affiches.size(), 1u) << messages.textes().join(u'|').toStdString();
        EXPECT_DOUBLE_EQ(observateurDernierCalcul().latitude, -(45 + 30.5 / 60));
        EXPECT_FALSE(marquesVisibles().empty());
        registre().dechargerTout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        choixAstreDepuisCiel = false;
    }

    // In "Estime" mode, boxes nobody gave: the dead reckoning of the view's instant.
    historiqueEstime() = HistoriqueEstime{
        -47.5, -4.2, {{versDateValeur(QDateTime(QDate(2026, 3, 20), QTime(0, 0))), QStringLiteral("1800 Z"), 0,
                       QStringLiteral("045"), QStringLiteral("10")}}};
    definirEstimeDemarree(true);
    frmPointAstro& fenetreListe = registre().afficher<frmPointAstro>();
    w<QRadioButton>(QStringLiteral("optEstime"), &fenetreListe)->setChecked(true);
    messages.affiches.clear();
    choisirDepuisLaListe(fenetreListe);
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
    const std::optional<TypePosition> estime = positionEstimeeBord(heureBord());
    ASSERT_TRUE(estime);
    EXPECT_NEAR(observateurDernierCalcul().latitude, estime->latitude, 0.01 / 60);
    EXPECT_NEAR(observateurDernierCalcul().longitude, estime->longitude, 0.01 / 60);
    EXPECT_FALSE(marquesVisibles().empty());
    definirEstimeDemarree(false);
    historiqueEstime() = HistoriqueEstime{};
}

// The dead reckoning written for one minute is the ship's position at that
// minute only. Taken in the list window at 1815 Z, typed entry then chosen
// there: the view opened from it at 1830 Z is the sky of the dead reckoning
// of 1830 Z. The view's own, taken at 1830 Z, with 1900 Z typed: that of
// 1900 Z; once dead reckoning has stopped, 1930 Z is refused by name.
TEST_F(FenetreCiel, TheDeadReckoningOfOneMinuteServesThatMinuteOnly)
{
    const QDate jour(2026, 3, 20);
    historiqueEstime() = HistoriqueEstime{-47.5, -4.2,
                                          {{versDateValeur(QDateTime(jour, QTime(0, 0))), QStringLiteral("1800 Z"), 0,
                                            QStringLiteral("045"), QStringLiteral("10")}}};
    definirEstimeDemarree(true);
    const auto observateurA = [&](const char* heure) {
        const std::optional<TypePosition> attendue =
            positionEstimee(versDateValeur(QDateTime(jour, QTime(0, 0))), QString::fromLatin1(heure), 0);
        ASSERT_TRUE(attendue);
        EXPECT_NEAR(observateurDernierCalcul().latitude, attendue->latitude, 0.011 / 60) << heure;
        EXPECT_NEAR(observateurDernierCalcul().longitude, attendue->longitude, 0.011 / 60) << heure;
    };

    horloge.instant = QDateTime(jour, QTime(18, 15));
    frmPointAstro& fenetreListe = registre().afficher<frmPointAstro>();
    w<QRadioButton>(QStringLiteral("optEstime"), &fenetreListe)->click();
    w<QRadioButton>(QStringLiteral("optManuelle"), &fenetreListe)->click();
    horloge.instant = crepuscule;
    messages.affiches.clear();
    choisirDepuisLaListe(fenetreListe);
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
    observateurA("1830 Z");
    EXPECT_FALSE(marquesVisibles().empty());

    cliquer("cmdEstime");
    ecrireBoite(*champ("txtHeure"), QStringLiteral("1900"), Auteur::Navigateur);
    cliquer("cmdRafraichir");
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
    observateurA("1900 Z");

    definirEstimeDemarree(false);
    ecrireBoite(*champ("txtHeure"), QStringLiteral("1930"), Auteur::Navigateur);
    cliquer("cmdRafraichir");
    EXPECT_EQ(messages.textes(),
              QStringList{QStringLiteral("La position est l'estime du 20/03/2026 à 1900 Z :\nelle ne vaut pas pour le "
                                         "20/03/2026 à 1930 Z.\nVous n'avez pas démarré l'estime : entrez la position "
                                         "du navire.")});
    EXPECT_TRUE(marquesVisibles().empty());
    EXPECT_EQ(champ("txtLatDegre")->text() + champ("txtLongDegre")->text(), QString());
    historiqueEstime() = HistoriqueEstime{};
}

// The body frame is as wide whatever it shows: pointing at a body never
// moves the chart, so that the star under the pointer is the one clicked.
TEST_F(FenetreCiel, TheChartStaysWhereItIsWhateverTheFrameShows)
{
    ouvrir();
    QWidget* pic = w<QWidget>(QStringLiteral("pic"));
    const QPoint place = pic->mapToGlobal(QPoint());
    const auto marques = marquesVisibles();
    ASSERT_FALSE(marques.empty());
    for (const auto& [marque, numero] : marques) {
        SCOPED_TRACE(astres()[numero].nom.toStdString());
        const QPoint sous = marque->mapToGlobal(QPoint());
        survoler(marque);
        QApplication::processEvents();
        ASSERT_EQ(etiquette("lblNom"), astres()[numero].nom);
        EXPECT_EQ(pic->mapToGlobal(QPoint()), place);
        EXPECT_EQ(marque->mapToGlobal(QPoint()), sous);
    }
}

// A body chosen on the sky view for the sight being entered: the list window
// comes back with the keyboard on the sextant altitude, which comes next,
// from whichever box the navigator left for the view. "35" typed is the
// altitude; the position stays as he gave it.
TEST_F(FenetreCiel, ChoosingABodyBringsTheKeyboardBackToTheAltitude)
{
    zone_.activateWindow();
    if (!QTest::qWaitForWindowActive(&zone_))
        GTEST_SKIP() << "no keyboard focus on this platform";
    const struct
    {
        const char* laissee;
        bool etoile;
    } cas[] = {{"txtHiDegres", false}, {"txtLatDegre", true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.laissee);
        frmPointAstro& fenetreListe = registre().afficher<frmPointAstro>();
        saisirPosition(&fenetreListe, QStringLiteral("45"), QStringLiteral("30.5"), 1, QStringLiteral("120"),
                       QStringLiteral("15"), 1);
        QTest::mouseClick(champ(c.laissee, &fenetreListe), Qt::LeftButton);
        QTest::mouseClick(w<QPushButton>(QStringLiteral("cmdChoisir"), &fenetreListe), Qt::LeftButton);
        QApplication::processEvents();
        ciel_ = registre().chargee<frmCiel>();
        ASSERT_NE(ciel_, nullptr);
        cliquerMarque(c.etoile ? marqueEtoile(0) : marqueAstre(ASTRE_SOLEIL));
        ASSERT_FALSE(ciel().isVisible());
        EXPECT_EQ(QApplication::focusWidget(), champ("txtHiDegres", &fenetreListe)) << focus().toStdString();
        taper(QStringLiteral("35"));
        EXPECT_EQ(champ("txtHiDegres", &fenetreListe)->text(), QStringLiteral("35"));
        EXPECT_EQ(champ("txtLatDegre", &fenetreListe)->text(), QStringLiteral("45"));
        registre().dechargerTout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
}

// The list window closed while the sky view waits for a body: the keyboard
// goes back to the sky view, which takes no position from a list window
// loaded again, and keeps the one typed in it.
TEST_F(FenetreCiel, ClosingTheListWindowLeavesTheChoiceAlone)
{
    frmPointAstro& fenetreListe = registre().afficher<frmPointAstro>();
    saisirPosition(&fenetreListe, QStringLiteral("45"), QStringLiteral("30.5"), 1, QStringLiteral("120"),
                   QStringLiteral("15"), 1);
    w<QPushButton>(QStringLiteral("cmdChoisir"), &fenetreListe)->click();
    QApplication::processEvents();
    ciel_ = registre().chargee<frmCiel>();
    ASSERT_NE(ciel_, nullptr);
    saisirPosition(ciel_, QStringLiteral("12"), QStringLiteral("10"), 0, QStringLiteral("3"), QStringLiteral("20"), 0);

    // Clicked, the list window comes to the front before its "Fermer" closes it.
    registre().afficher(fenetreListe);
    QApplication::processEvents();
    w<QPushButton>(QStringLiteral("cmdFermer"), &fenetreListe)->click();
    QApplication::processEvents();

    EXPECT_EQ(registre().chargee<frmPointAstro>(), nullptr);
    EXPECT_EQ(zone_.activeSubWindow(), &ciel().cadre());
    EXPECT_TRUE(choixAstreDepuisCiel);
    EXPECT_EQ(champ("txtLatDegre")->text(), QStringLiteral("12"));
    EXPECT_EQ(champ("txtLatMinute")->text(), QStringLiteral("10"));
    EXPECT_EQ(boite("cboLat")->currentText(), QStringLiteral("N"));
    EXPECT_EQ(champ("txtLongDegre")->text(), QStringLiteral("3"));
    EXPECT_EQ(champ("txtLongMinute")->text(), QStringLiteral("20"));
    EXPECT_EQ(boite("cboLong")->currentText(), QStringLiteral("E"));
}

TEST_F(FenetreCiel, ClicksOutsideTheChooseMode)
{
    ouvrir();
    frmPointAstro& fenetreListe = liste();
    // Drawn for the position it opened with, which nobody gave, the sky
    // offers no body to choose.
    cliquerMarque(marqueEtoile(3));
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Ce ciel est tracé pour une position que personne n'a "
                                                            "donnée :\nentrez celle du navire pour y choisir un "
                                                            "astre.")});
    // The keyboard waits in the position to give, ready to be typed over.
    EXPECT_EQ(QApplication::focusWidget(), champ("txtLatDegre"));
    EXPECT_EQ(champ("txtLatDegre")->selectedText(), champ("txtLatDegre")->text());
    EXPECT_TRUE(w<QRadioButton>(QStringLiteral("optSoleil"), &fenetreListe)->isChecked());
    EXPECT_TRUE(ciel().isVisible());
    messages.affiches.clear();
    saisirPosition(&ciel(), QStringLiteral("0"), QStringLiteral("0"), 0, QStringLiteral("0"), QStringLiteral("0"), 0);
    cliquer("cmdRafraichir");
    std::optional<int> planete;
    for (const auto& [marque, numero] : marquesVisibles())
        if (numero != ASTRE_SOLEIL && numero != ASTRE_LUNE && numero <= ASTRE_NEPTUNE)
            planete = numero;
    ASSERT_TRUE(planete) << "no planet up at this instant";
    // A body: the list window's choice changes unseen, the sky view stays in front.
    cliquerMarque(marqueAstre(*planete));
    EXPECT_TRUE(w<QRadioButton>(QStringLiteral("optplanetes"), &fenetreListe)->isChecked());
    EXPECT_EQ(boite("cboPlanetes", &fenetreListe)->currentData().toInt(), *planete);
    EXPECT_TRUE(ciel().isVisible());

    // A star: the sky view gives way to the list window, the mode flag as it was.
    for (const bool mode : {false, true}) {
        SCOPED_TRACE(mode);
        registre().afficher(ciel());
        choixAstreDepuisCiel = mode;
        QLabel* etoile = marqueEtoile(3);
        const int numero = etoile->property("Tag").toInt();
        cliquerMarque(etoile);
        EXPECT_TRUE(w<QRadioButton>(QStringLiteral("optEtoiles"), &fenetreListe)->isChecked());
        EXPECT_EQ(boite("cboEtoiles", &fenetreListe)->currentIndex(), numero - PREMIERE_ETOILE);
        EXPECT_FALSE(ciel().isVisible());
        EXPECT_TRUE(fenetreListe.isVisible());
        EXPECT_EQ(choixAstreDepuisCiel, mode);
    }
}

TEST_F(FenetreCiel, EstimeAsksDeadReckoning)
{
    ouvrir();
    const auto champs = [this] {
        return QStringList{champ("txtLatDegre")->text(), champ("txtLatMinute")->text(), boite("cboLat")->currentText(),
                           champ("txtLongDegre")->text(), champ("txtLongMinute")->text(),
                           boite("cboLong")->currentText()};
    };
    const QStringList avant = champs();
    cliquer("cmdEstime");
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Vous n'avez pas démarré l'estime.")});
    EXPECT_EQ(champs(), avant);

    // Running, but with no position for that time: the fields stay as typed.
    definirEstimeDemarree(true);
    messages.affiches.clear();
    cliquer("cmdEstime");
    EXPECT_EQ(messages.textes(), QStringList{texteAvantEstime()});
    EXPECT_EQ(champs(), avant);

    // From 47°30 S 004°12 E at 1800 Z, 045 at 10 knots; the clock reads 1830 Z:
    // the same position as every other window shows.
    historiqueEstime() = HistoriqueEstime{
        -47.5, -4.2, {{versDateValeur(QDateTime(QDate(2026, 3, 20), QTime(0, 0))), QStringLiteral("1800 Z"), 0,
                       QStringLiteral("045"), QStringLiteral("10")}}};
    messages.affiches.clear();
    cliquer("cmdEstime");
    EXPECT_TRUE(messages.affiches.empty());
    const std::optional<TypePosition> attendue = positionEstimeeBord(heureBord());
    ASSERT_TRUE(attendue);
    const ChampsPosition p = champsPosition(*attendue);
    EXPECT_EQ(champs(), (QStringList{p.latitudeDegres, p.latitudeMinutes, QStringLiteral("S"), p.longitudeDegres,
                                     p.longitudeMinutes, QStringLiteral("E")}));
    definirEstimeDemarree(false);
    historiqueEstime() = HistoriqueEstime{};
}

TEST_F(FenetreCiel, ViewAzimuthArrows)
{
    ouvrir();
    const struct
    {
        const char* texte;
        bool droite;
        const char* attendu;
    } cas[] = {{"00", true, "01"}, {"35", true, "00"}, {"00", false, "35"}, {"1", true, "02"},
               {"50", true, "00"}, {"50", false, "49"}, {"12", false, "11"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        QLineEdit* azimut = champ("txtAzimuth");
        azimut->setText(QString::fromLatin1(c.texte));
        cliquerMarque(w<QLabel>(QString::fromLatin1(c.droite ? "imgDroite" : "imgGauche")));
        EXPECT_EQ(azimut->text(), QString::fromLatin1(c.attendu));
    }
    // A new view azimuth redraws at once, from the table.
    EXPECT_EQ(ciel().dernierCalcul(), CalculCiel::Aucun);
    EXPECT_FALSE(marquesVisibles().empty());

    // Any two characters are taken; a third is said, not lost unseen.
    QLineEdit* azimut = champ("txtAzimuth");
    azimut->setText(QStringLiteral("12"));
    azimut->setFocus();
    azimut->end(false);
    messages.affiches.clear();
    appuyer(azimut, Qt::Key_3, QStringLiteral("3"));
    EXPECT_EQ(azimut->text(), QStringLiteral("12"));
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral(
                                     "« 3 » ne peut pas être tapé dans la case « azimut de la vue », qui prend au plus 2 caractères.")});
}

TEST_F(FenetreCiel, PrintingCopiesTheViewInDarkOnWhite)
{
    ouvrir();
    QWidget* pic = w<QWidget>(QStringLiteral("pic"));
    QLabel* etoile = marqueEtoile(0);
    ASSERT_FALSE(etoile->isHidden());
    const QPoint coinEtoile = etoile->pos();
    cliquer("cmdImprimer");

    ASSERT_EQ(imprimante.documents.size(), 1u);
    const auto& document = imprimante.documents.front();
    EXPECT_EQ(document.textes(), QStringList{QString()});
    ASSERT_EQ(document.images.size(), 1u);
    const QImage page = document.images.front().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(page.size(), pic->size());
    EXPECT_EQ(page.pixelColor(pic->width() - 2, pic->height() / 2), QColor(Qt::white));
    // The star marker prints with its dark picture, at its place.
    bool sombre = false;
    for (int x = 0; x < etoile->width(); ++x)
        for (int y = 0; y < etoile->height(); ++y)
            sombre = sombre || page.pixelColor(coinEtoile + QPoint(x, y)) == QColor(Qt::black);
    EXPECT_TRUE(sombre);
    // The figures show on the paper: a dark pixel on the middle of a segment between two risen stars.
    const double unites = 1440.0 / pic->logicalDpiX();
    const CadreCiel cadre = cadreCiel(pic->width() * unites, pic->height() * unites, 0, true);
    int segments = 0;
    for (const EntreeConstellation& e : figuresConstellations()) {
        if (e.second == 0 || !estVisible(cadre, astres()[e.premier].hauteur)
            || !estVisible(cadre, astres()[e.second].hauteur))
            continue;
        const PointCiel a = projeterCiel(cadre, astres()[e.premier].azimut, astres()[e.premier].hauteur);
        const PointCiel b = projeterCiel(cadre, astres()[e.second].azimut, astres()[e.second].hauteur);
        const QPoint milieu((a.x + b.x) / 2 / unites, (a.y + b.y) / 2 / unites);
        bool trait = false;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                trait = trait || page.pixelColor(milieu + QPoint(dx, dy)).lightness() < 64;
        EXPECT_TRUE(trait) << e.premier << "-" << e.second;
        ++segments;
    }
    EXPECT_GT(segments, 0);

    // Back to the screen: black ground, light markers.
    EXPECT_EQ(ciel().imageCiel().pixelColor(pic->width() - 2, pic->height() / 2), QColor(Qt::black));
    EXPECT_EQ(etoile->pixmap().toImage(), w<QLabel>(QStringLiteral("imgEcran(0)"))->pixmap().toImage());
    EXPECT_TRUE(w<QLabel>(QStringLiteral("imgDroite"))->isVisibleTo(pic));
    EXPECT_TRUE(messages.affiches.empty());

    imprimante.reussite = false;
    cliquer("cmdImprimer");
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("La vue du ciel n'a pas pu être imprimée.")});
}

TEST_F(FenetreCiel, CloseHidesCloseBoxUnloads)
{
    ouvrir();
    champ("txtAzimuth")->setText(QStringLiteral("12"));
    cliquer("cmdFermer");
    EXPECT_FALSE(ciel().isVisible());
    ASSERT_EQ(registre().chargee<frmCiel>(), &ciel());
    EXPECT_EQ(champ("txtAzimuth")->text(), QStringLiteral("12"));

    registre().afficher(ciel());
    choixAstreDepuisCiel = true;
    ciel().cadre().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(registre().chargee<frmCiel>(), nullptr);
    EXPECT_FALSE(choixAstreDepuisCiel);
}

TEST_F(FenetreCiel, LanguageFileRenamesTheControls)
{
    const QString precedent = fichierLangue;
    fichierLangue = sourceDir() + QStringLiteral("/data/Langues/English.lng");
    ouvrir();
    EXPECT_EQ(ciel().windowTitle(), QStringLiteral("Sky view"));
    EXPECT_EQ(w<QPushButton>(QStringLiteral("cmdRafraichir"))->text(), QStringLiteral("Refresh"));
    EXPECT_EQ(champ("txtAzimuth")->toolTip(), QStringLiteral("Azimuth in tens of degrees"));
    // The azimuth band is laid out again for the longer words.
    QLabel* legende = w<QLabel>(QStringLiteral("lbl6"));
    EXPECT_EQ(legende->text(), QStringLiteral("Azimuth"));
    EXPECT_GE(legende->width(), legende->sizeHint().width());
    fichierLangue = precedent;
}

// What the markers read is what was drawn: another window that writes the
// Sun into the shared table for its own instants changes nothing here.
TEST_F(FenetreCiel, PointingReadsTheBodiesAsDrawn)
{
    ouvrir();
    champ("txtHeure")->setText(QStringLiteral("1500"));
    cliquer("cmdRafraichir");
    QLabel* soleil = marqueAstre(ASTRE_SOLEIL);
    ASSERT_FALSE(soleil->isHidden());
    survoler(soleil);
    EXPECT_EQ(etiquette("lblAzimuth"), QStringLiteral("270,0"));
    EXPECT_EQ(etiquette("lblHauteur"), QStringLiteral("46°50,95"));

    std::vector<QStringList> avant;
    const auto lire = [this] {
        return QStringList{etiquette("lblNom"), etiquette("lblRang"), etiquette("lblConstellation"),
                           etiquette("lblAzimuth"), etiquette("lblHauteur")};
    };
    for (const auto& [marque, numero] : marquesVisibles()) {
        survoler(marque);
        avant.push_back(lire());
    }
    // The sunrise window asks the table for the Sun of four days.
    soleilDuJour(versDateValeur(crepuscule));
    const auto marques = marquesVisibles();
    ASSERT_EQ(marques.size(), avant.size());
    for (std::size_t i = 0; i < marques.size(); ++i) {
        survoler(marques[i].first);
        EXPECT_EQ(lire(), avant[i]) << marques[i].second;
    }
}

// The "Astre" frame shows a body of the sky drawn: a new drawing brings its
// figures up to date, or empties it when the body is no longer drawn.
TEST_F(FenetreCiel, BodyFrameFollowsTheDrawing)
{
    ouvrir();
    saisirPosition(&ciel(), QStringLiteral("47"), QStringLiteral("00.00"), 1, QStringLiteral("000"),
                   QStringLiteral("00.00"), 0);
    cliquer("cmdRafraichir");
    // A star of the far South, which never rises at 47° N, and one near the equator.
    QLabel* australe = nullptr;
    QLabel* equatoriale = nullptr;
    for (const auto& [marque, numero] : marquesVisibles()) {
        if (numero < PREMIERE_ETOILE)
            continue;
        if (astres()[numero].declinaison < -50)
            australe = marque;
        else if (std::fabs(astres()[numero].declinaison) < 20 && astres()[numero].hauteur > 10)
            equatoriale = marque;
    }
    ASSERT_TRUE(australe && equatoriale);

    const int numero = equatoriale->property("Tag").toInt();
    survoler(equatoriale);
    const QString hauteur = etiquette("lblHauteur");
    champ("txtLongDegre")->setText(QStringLiteral("010"));
    EXPECT_EQ(etiquette("lblNom"), QString()) << "beside a cleared view";
    cliquer("cmdRafraichir");
    EXPECT_EQ(etiquette("lblNom"), astres()[numero].nom);
    EXPECT_EQ(etiquette("lblHauteur"), formatHauteur(astres()[numero].hauteur));
    EXPECT_NE(etiquette("lblHauteur"), hauteur);

    survoler(australe);
    ASSERT_FALSE(etiquette("lblNom").isEmpty());
    boite("cboLat")->setCurrentIndex(0);
    cliquer("cmdRafraichir");
    for (const char* valeur : {"lblNom", "lblRang", "lblConstellation", "lblAzimuth", "lblHauteur"})
        EXPECT_EQ(etiquette(valeur), QString()) << valeur;
}

// The date and time the navigator typed stay when the view is shown again,
// from the main menu or by coming back to it; only a fresh window takes the
// program clock's.
TEST_F(FenetreCiel, TypedInstantStaysWhileTheWindowLives)
{
    ouvrir();
    ecrireBoite(*champ("txtDate"), QStringLiteral("01/01/2026"), Auteur::Navigateur);
    ecrireBoite(*champ("txtHeure"), QStringLiteral("0315"), Auteur::Navigateur);
    choisirEntree(*boite("cboFuseau"), boite("cboFuseau")->findData(3), Auteur::Navigateur);
    cliquer("cmdRafraichir");
    const double jj = jourJulien(versDateValeur(QDateTime(QDate(2026, 1, 1), QTime(6, 15))));
    EXPECT_DOUBLE_EQ(jjDernierCalcul(), jj);

    cliquer("cmdFermer");
    registre().afficher(liste());
    QApplication::processEvents();
    registre().afficher(ciel());  // as the main menu shows it
    QApplication::processEvents();
    EXPECT_EQ(champ("txtDate")->text(), QStringLiteral("01/01/2026"));
    EXPECT_EQ(champ("txtHeure")->text(), QStringLiteral("0315"));
    EXPECT_EQ(boite("cboFuseau")->currentData().toInt(), 3);
    EXPECT_DOUBLE_EQ(jjDernierCalcul(), jj);
    EXPECT_FALSE(marquesVisibles().empty());

    // Closed from its title bar, it opens again on the clock.
    ciel().cadre().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ouvrir();
    EXPECT_EQ(champ("txtDate")->text(), QStringLiteral("20/03/2026"));
    EXPECT_EQ(champ("txtHeure")->text(), QStringLiteral("1830"));
    EXPECT_EQ(boite("cboFuseau")->currentText(), QStringLiteral("Z"));
}

// The sky of now follows the program clock, date, time and zone, at each
// activation, unless the navigator typed his own instant from the menu; to
// choose a sight's body it is always the clock's.
TEST_F(FenetreCiel, TheViewFollowsTheClockUnlessATimeWasTyped)
{
    const struct
    {
        const char* nom;
        bool choix;
        bool tape;
        const char* heure;  // after the clock moved on 13 minutes into zone A
        const char* fuseau;
    } cas[] = {
        {"du menu, rien de tapé", false, false, "1843", "A"},
        {"du menu, une heure tapée", false, true, "0315", "Z"},
        {"pour choisir, rien de tapé", true, false, "1843", "A"},
        {"pour choisir, une heure tapée", true, true, "1843", "A"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        horloge.instant = crepuscule;
        fuseauCourant = 0;
        lettreFuseauCourant = QStringLiteral("Z");
        registre().afficher(liste());
        // The ship's position, which the view takes from the list window.
        saisirPosition(&liste(), QStringLiteral("47"), QStringLiteral("0"), 0, QStringLiteral("3"),
                       QStringLiteral("0"), 1);
        const auto montrer = [&] {
            if (c.choix) {
                w<QPushButton>(QStringLiteral("cmdChoisir"), &liste())->click();
                ciel_ = registre().chargee<frmCiel>();
            } else {
                ouvrir();
            }
            QApplication::processEvents();
        };
        montrer();
        ASSERT_EQ(champ("txtHeure")->text(), QStringLiteral("1830"));
        if (c.tape) {
            ecrireBoite(*champ("txtHeure"), QStringLiteral("0315"), Auteur::Navigateur);
            cliquer("cmdRafraichir");
        }
        registre().afficher(liste());
        QApplication::processEvents();
        horloge.instant = crepuscule.addSecs(13 * 60);
        fuseauCourant = -1;
        lettreFuseauCourant = QStringLiteral("A");
        montrer();
        EXPECT_EQ(champ("txtDate")->text(), QStringLiteral("20/03/2026"));
        EXPECT_EQ(champ("txtHeure")->text(), QString::fromLatin1(c.heure));
        EXPECT_EQ(boite("cboFuseau")->currentText(), QString::fromLatin1(c.fuseau));
        const QTime heure = QTime::fromString(QString::fromLatin1(c.heure), QStringLiteral("HHmm"));
        const int fuseau = boite("cboFuseau")->currentData().toInt();
        EXPECT_DOUBLE_EQ(jjDernierCalcul(),
                         jourJulien(versDateValeur(QDateTime(crepuscule.date(), heure)) + fuseau / 24.0));
        registre().dechargerTout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        choixAstreDepuisCiel = false;
    }
}

TEST_F(FenetreCiel, DesktopKeysInEveryEntryField)
{
    ouvrir();
    for (const char* nom :
         {"txtAzimuth", "txtDate", "txtHeure", "txtLatDegre", "txtLatMinute", "txtLongDegre", "txtLongMinute"})
        verifierTouchesBureau(champ(nom));
}

// A position typed box by box, the hemisphere's letter after the minutes: the
// letter chooses the hemisphere, as in every window that takes a position,
// and the sky is drawn for it.
TEST_F(FenetreCiel, TheLetterAfterTheMinutesChoosesTheHemisphere)
{
    ouvrir();
    QApplication::setActiveWindow(ciel().window());
    const struct
    {
        const char* degres;
        const char* tape;  // the degrees, then the minutes after a Tab
        const char* liste;
        const char* lettre;
    } cas[] = {{"txtLatDegre", "45|30.5S", "cboLat", "S"}, {"txtLongDegre", "120|15w", "cboLong", "W"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tape);
        champ(c.degres)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), champ(c.degres));
        const QStringList parties = QString::fromLatin1(c.tape).split(u'|');
        taper(parties[0]);
        appuyer(QApplication::focusWidget(), Qt::Key_Tab);
        taper(parties[1]);
        EXPECT_EQ(QApplication::focusWidget(), boite(c.liste));
        EXPECT_EQ(boite(c.liste)->currentText(), QString::fromLatin1(c.lettre));
    }
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
    cliquer("cmdRafraichir");
    EXPECT_DOUBLE_EQ(observateurDernierCalcul().latitude, -(45 + 30.5 / 60));
    EXPECT_DOUBLE_EQ(observateurDernierCalcul().longitude, 120.25);  // West positive
}
