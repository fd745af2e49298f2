#include "fix/frmLissage.h"
#include "platform/auteurs.h"

#include "controls/champsvisee.h"
#include "ephemeris/temps.h"
#include "fix/frmPointAstro.h"
#include "fix/tracelissage.h"
#include "platform/dates.h"
#include "platform/drapeaux.h"
#include "texts/textes.h"
#include "support/clavier.h"
#include "support/locale_guard.h"
#include "support/loxodromie.h"
#include "support/programme_catalogue.h"
#include "support/evenements.h"
#include "support/services_doubles.h"
#include "support/touches_bureau.h"
#include "navigation/CalculsEstime.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

const QDateTime instantFixe(QDate(2026, 3, 4), QTime(9, 15, 0));

class FenetreLissage : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(programme_.pret());
        fuseauCourant = -1;
        lettreFuseauCourant = QStringLiteral("A");
        correctionHorloge = 0;
        liste_ = &registre().afficher<frmPointAstro>();
        liste_->findChild<QPushButton*>(QStringLiteral("cmdLissage"))->click();
        fenetre_ = registre().chargee<frmLissage>();
        ASSERT_NE(fenetre_, nullptr);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        registre().dechargerTout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fuseauCourant = 0;
        lettreFuseauCourant = QStringLiteral("Z");
        definirEstimeDemarree(false);
        historiqueEstime() = HistoriqueEstime{};
    }

    frmLissage& fenetre() { return *fenetre_; }
    template <class T = QWidget>
    T* w(const char* nom, QWidget* dans = nullptr)
    {
        T* c = (dans ? dans : fenetre_)->template findChild<T*>(QString::fromLatin1(nom));
        EXPECT_NE(c, nullptr) << nom;
        return c;
    }
    QString texte(const char* nom, QWidget* dans = nullptr)
    {
        if (auto* l = (dans ? dans : fenetre_)->findChild<QLabel*>(QString::fromLatin1(nom)))
            return l->text();
        return w<QLineEdit>(nom, dans)->text();
    }
    // What the navigator typed, without going through the keys.
    void saisir(const char* nom, const QString& t) { ecrireBoite(*w<QLineEdit>(nom), t, Auteur::Navigateur); }
    void cliquer(const char* nom) { w<QPushButton>(nom)->click(); }
    QTableWidget* grille() { return w<QTableWidget>("GrdAstro"); }
    QString cellule(int ligne, int colonne) { return grille()->item(ligne, colonne)->text(); }

    // One measurement as the navigator takes it: "TOP MESURE" at the clock's
    // second, then the sextant reading, then "4- Ajouter à la liste".
    void mesurer(int secondesApres, const QString& degres, const QString& minutes)
    {
        horloge.instant = instantFixe.addSecs(secondesApres);
        cliquer("cmd3");
        saisir("txtHiDegre", degres);
        saisir("txtHiMinute", minutes);
        cliquer("cmdAjouter");
    }

    // One measurement written down at 09:mm:00 of the clock's day and typed in later.
    void mesureTapee(const char* minute, const char* degres)
    {
        saisir("txtDate", texteDateCourte(versDateValeur(instantFixe)));
        saisir("txtHeures", QStringLiteral("9"));
        saisir("txtMinutes", QString::fromLatin1(minute));
        saisir("txtSecondes", QStringLiteral("0"));
        w<QComboBox>("cboFuseau")->setCurrentIndex(0);
        saisir("txtHiDegre", QString::fromLatin1(degres));
        saisir("txtHiMinute", QStringLiteral("0"));
        cliquer("cmdAjouter");
    }

    // In the list window, the sight handed over given 09:05 and added: its
    // row holds the dead reckoning of 09:05 Z (from 0800 Z, 65 minutes).
    Mesure ajouterDansLaListeA0905()
    {
        frmPointAstro& liste = *liste_;
        liste.findChild<QLineEdit*>(QStringLiteral("txtMinutes"))->setText(QStringLiteral("05"));
        liste.findChild<QLineEdit*>(QStringLiteral("txtElevation"))->setText(QStringLiteral("0"));
        liste.findChild<QPushButton*>(QStringLiteral("cmd4"))->click();
        messages.affiches.clear();
        liste.findChild<QPushButton*>(QStringLiteral("cmdAjouter"))->click();
        EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
        EXPECT_EQ(liste.nbreHauteurs(), 1);
        if (liste.nbreHauteurs() != 1)
            return {};
        const Mesure ligne = liste.listeHauteurs()[0];
        const TypePosition attendue = loxodromie({-47.5, -4.2}, 45, 10, 65);
        EXPECT_NEAR(lireLatitude(ligne.latitude), attendue.latitude, 0.015 / 60);
        EXPECT_NEAR(lireLongitude(ligne.longitude), attendue.longitude, 0.015 / 60);
        return ligne;
    }

    // The position boxes of this window, or of the list window.
    QString position(QWidget* dans = nullptr)
    {
        return QStringList{texte("txtLatDegre", dans), texte("txtLatMinute", dans),
                           w<QComboBox>("cboLat", dans)->currentText(), texte("txtLongDegre", dans),
                           texte("txtLongMinute", dans), w<QComboBox>("cboLong", dans)->currentText()}
            .join(u' ');
    }
    // In zone Z, dead reckoning from 47°30 S 004°12 E at 0800 Z, 045 at 10 knots.
    void demarrerEstime()
    {
        fuseauCourant = 0;
        lettreFuseauCourant = QStringLiteral("Z");
        historiqueEstime() = HistoriqueEstime{
            -47.5, -4.2, {{versDateValeur(QDateTime(QDate(2026, 3, 4), QTime(0, 0))), QStringLiteral("0800 Z"), 0,
                           QStringLiteral("045"), QStringLiteral("10")}}};
        definirEstimeDemarree(true);
    }

    HorlogeFixe horloge{instantFixe};
    MessagesScriptes messages;
    ProgrammeAvecCatalogue programme_;
    frmPointAstro* liste_ = nullptr;

private:
    frmLissage* fenetre_ = nullptr;
};

} // namespace

// The clock's tick repaints the time that changed and nothing else, and lays
// the window out again for none of its new texts.
TEST_F(FenetreLissage, LHorlogeNeRepeintQueLHeureQuiChange)
{
    const auto* heure = w<QLabel>("lblHeure");
    // No caret blinks in a field meanwhile.
    fenetre().setFocus();
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
    EvenementsDeFenetre evenements(fenetre(), {QEvent::Paint, QEvent::LayoutRequest});
    fenetre().Timer1_Timer();
    QApplication::processEvents();
    EXPECT_TRUE(evenements.recus(QEvent::Paint).isEmpty());

    for (const int secondes : {1, 11, 47, 3600}) {
        horloge.instant = instantFixe.addSecs(secondes);
        fenetre().Timer1_Timer();
        QApplication::processEvents();
    }
    EXPECT_EQ(texte("lblHeure"), QStringLiteral("10:15:00"));
    const QSet<const QWidget*> peints = evenements.recus(QEvent::Paint);
    EXPECT_TRUE(peints.contains(heure));
    EXPECT_TRUE(avecSesParents(heure).contains(peints));
    EXPECT_TRUE(evenements.dispositionsRefaites().isEmpty());
}

TEST_F(FenetreLissage, MesuresEtDroite)
{
    EXPECT_TRUE(fenetre().isVisible());
    EXPECT_EQ(texte("lblFuseau"), QStringLiteral("A"));
    EXPECT_EQ(cellule(0, 0), QStringLiteral("     Date"));
    EXPECT_EQ(cellule(0, 2), QStringLiteral("Sextant alt"));
    EXPECT_EQ(grille()->rowCount(), 21);
    // The clock of the list window, shown the same way.
    fenetre().Timer1_Timer();
    EXPECT_EQ(texte("lblDate"), texteDateCourte(versDateValeur(instantFixe)));
    EXPECT_EQ(texte("lblHeure"), QStringLiteral("09:15:00"));

    mesurer(0, QStringLiteral("32"), QStringLiteral("10"));
    EXPECT_EQ(texte("txtHeures") + texte("txtMinutes") + texte("txtSecondes"), QStringLiteral("091500"));
    EXPECT_EQ(w<QComboBox>("cboFuseau")->currentText(), QStringLiteral("A"));
    ASSERT_EQ(fenetre().nbreHi(), 1);
    EXPECT_EQ(cellule(1, 0), texteDateCourte(versDateValeur(instantFixe)));
    EXPECT_EQ(cellule(1, 1), QStringLiteral("09:15:00  -01"));
    EXPECT_EQ(cellule(1, 2), QStringLiteral("32°10,00"));
    EXPECT_EQ(texte("lblHauteurLissee"), QStringLiteral("32°10,00"));
    EXPECT_EQ(QApplication::focusWidget(), w("cmd3"));

    // Four readings off a straight line: the line runs between them.
    mesurer(30, QStringLiteral("32"), QStringLiteral("11"));
    mesurer(60, QStringLiteral("32"), QStringLiteral("13"));
    mesurer(90, QStringLiteral("32"), QStringLiteral("13"));
    EXPECT_EQ(fenetre().nbreHi(), 4);
    EXPECT_EQ(texte("lblHauteurLissee"), QStringLiteral("32°10,10"));
    EXPECT_EQ(texte("lblDateLissee"), cellule(1, 0));
    EXPECT_EQ(texte("lblHeureLissee"), cellule(1, 1));
    EXPECT_EQ(texte("lblHPremiere"), cellule(1, 1));
    EXPECT_EQ(texte("lblHDerniere"), cellule(4, 1));
    EXPECT_EQ(texte("lblHiMin"), QStringLiteral("32°10,00"));
    EXPECT_EQ(texte("lblHiMax"), QStringLiteral("32°13,00"));
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
}

// After "TOP MESURE" the date is the desktop's own text ("04.03.2026 г."):
// the readings are taken, and their rows read back for the line.
TEST_F(FenetreLissage, LaDateDuBureauSeRelit)
{
    LocaleGuard bulgare(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
    mesurer(0, QStringLiteral("32"), QStringLiteral("10"));
    mesurer(60, QStringLiteral("32"), QStringLiteral("12"));
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
    ASSERT_EQ(fenetre().nbreHi(), 2);
    EXPECT_EQ(cellule(1, 0), texteDateCourte(versDateValeur(instantFixe)));
    EXPECT_EQ(texte("lblHauteurLissee"), QStringLiteral("32°10,00"));
}

// The points, the line and the marker are painted where the fit puts them.
TEST_F(FenetreLissage, TraceOuLeCalculLeDit)
{
    mesurer(0, QStringLiteral("40"), QStringLiteral("10"));
    mesurer(60, QStringLiteral("40"), QStringLiteral("30"));
    mesurer(120, QStringLiteral("40"), QStringLiteral("20"));
    auto* trace = w<TraceLissage>("Picture1");
    const ResultatLissage r = calculerLissage(fenetre().mesures(), 1);
    const QImage image = trace->grab().toImage();
    const auto couleur = [&](const QPointF& coin) {
        const QPointF centre = trace->versPixels(coin + QPointF(67.5, 67.5));
        return QColor(image.pixel(centre.toPoint()));
    };
    // Row 1 carries the smoothed marker; the other points are white.
    EXPECT_EQ(couleur(*r.lissee), QColor(255, 0, 0));
    EXPECT_EQ(couleur(r.points[1]), QColor(Qt::white));
    EXPECT_EQ(couleur(r.points[2]), QColor(Qt::white));
    EXPECT_EQ(couleur(QPointF(1500, 1900)), QColor(Qt::black));
    EXPECT_EQ(trace->size(), QSize(int(std::lround(3255 * trace->logicalDpiX() / 1440.0)),
                                   int(std::lround(2055 * trace->logicalDpiY() / 1440.0))));

    // A click on a point selects its row.
    const QPointF centre = trace->versPixels(r.points[1] + QPointF(67.5, 67.5));
    QMouseEvent appui(QEvent::MouseButtonPress, centre, trace->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(trace, &appui);
    EXPECT_EQ(grille()->currentRow(), 2);
}

TEST_F(FenetreLissage, EntreesRefusees)
{
    const QString dateRefusee = QStringLiteral("n'est pas une date.");
    struct Cas
    {
        const char* nom;
        const char* champ;
        const char* valeur;
        QString message;
    };
    const Cas cas[] = {
        // An empty box is named, never read as 0.
        {"degres vides", "txtHiDegre", "", QStringLiteral("Entrez les degrés de la hauteur instrumentale.")},
        {"heures vides", "txtHeures", "", QStringLiteral("Entrez l'heure.")},
        {"minutes vides", "txtMinutes", "", QStringLiteral("Entrez les minutes de l'heure.")},
        {"secondes vides", "txtSecondes", "", QStringLiteral("Entrez les secondes de l'heure.")},
        {"date vide", "txtDate", "", QStringLiteral("Entrez la date.")},
        {"degres nuls", "txtHiDegre", "00", QStringLiteral("Hi est nulle, entrez la\n hauteur instrumentale")},
        // Five characters would break the cells read back by position.
        {"minutes au-dela de 60", "txtHiMinute", "123.4", QStringLiteral("Les minutes doivent êtres inférieures à 60")},
        {"24 heures", "txtHeures", "24", dateRefusee},
        {"date", "txtDate", "31/02/2026", dateRefusee},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        cliquer("cmd3");
        saisir("txtHiDegre", QStringLiteral("30"));
        saisir("txtHiMinute", QStringLiteral("12.5"));
        saisir(c.champ, QString::fromUtf8(c.valeur));
        messages.affiches.clear();
        cliquer("cmdAjouter");
        EXPECT_EQ(fenetre().nbreHi(), 0);
        EXPECT_TRUE(cellule(1, 0).isEmpty());
        ASSERT_EQ(messages.affiches.size(), 1u);
        EXPECT_TRUE(messages.affiches[0].texte.contains(c.message)) << messages.affiches[0].texte.toStdString();
    }
    // Exactly 60 minutes is no reading below 60 either: refused as the message says.
    cliquer("cmd3");
    saisir("txtHiMinute", QStringLiteral("60"));
    messages.affiches.clear();
    cliquer("cmdAjouter");
    EXPECT_EQ(fenetre().nbreHi(), 0);
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Les minutes doivent êtres inférieures à 60")});

    // A time typed without "TOP MESURE" has no zone until one is chosen.
    registre().decharger(fenetre());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmLissage& neuve = registre().afficher<frmLissage>();
    EXPECT_EQ(neuve.nbreHi(), 0);
    for (auto [nom, valeur] : {std::pair{"txtDate", "04/03/2026"}, {"txtHeures", "9"}, {"txtMinutes", "5"},
                               {"txtSecondes", "0"}, {"txtHiDegre", "30"}})
        neuve.findChild<QLineEdit*>(QString::fromLatin1(nom))->setText(QString::fromLatin1(valeur));
    messages.affiches.clear();
    neuve.findChild<QPushButton*>(QStringLiteral("cmdAjouter"))->click();
    EXPECT_EQ(neuve.nbreHi(), 0);
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Choisissez le fuseau horaire de la mesure.")});
    neuve.findChild<QComboBox*>(QStringLiteral("cboFuseau"))->setCurrentIndex(0);
    neuve.findChild<QPushButton*>(QStringLiteral("cmdAjouter"))->click();
    ASSERT_EQ(neuve.nbreHi(), 1);
    EXPECT_EQ(neuve.mesures()[0].heure, QStringLiteral("09:05:00  00 "));
}

TEST_F(FenetreLissage, DixNeufMesuresAuPlus)
{
    for (int i = 0; i < 19; ++i)
        mesurer(10 * i, QStringLiteral("25"), QString::number(i));
    EXPECT_EQ(fenetre().nbreHi(), 19);
    EXPECT_EQ(texte("lblHauteurLissee"), QStringLiteral("25°00,00"));
    mesurer(200, QStringLiteral("25"), QStringLiteral("30"));
    EXPECT_EQ(fenetre().nbreHi(), 19);
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Vous ne pouvez pas entrer\n   plus de 19 hauteurs")});

    // The 19th row can go: the empty row below moves up, the selection with it.
    grille()->setCurrentCell(19, 0);
    fenetre().GrdAstro_Click(19);
    messages.reponses = {ReponseMessage::Oui};
    cliquer("cmdSupprimer");
    EXPECT_EQ(fenetre().nbreHi(), 18);
    EXPECT_TRUE(cellule(19, 0).isEmpty());
    EXPECT_EQ(grille()->currentRow(), 18);
}

TEST_F(FenetreLissage, ModifierEtSupprimer)
{
    mesurer(0, QStringLiteral("20"), QStringLiteral("5.5"));
    mesurer(30, QStringLiteral("20"), QStringLiteral("6"));
    mesurer(60, QStringLiteral("20"), QStringLiteral("7"));

    // "Modifier" without a row, then on row 2.
    grille()->setCurrentCell(5, 0);
    cliquer("cmdModifier");
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Vous n'avez pas selectionné de hauteur")});
    EXPECT_FALSE(fenetre().modeEdition());
    grille()->setCurrentCell(2, 0);
    cliquer("cmdModifier");
    ASSERT_TRUE(fenetre().modeEdition());
    EXPECT_EQ(texte("txtHiDegre"), QStringLiteral("20"));
    EXPECT_EQ(texte("txtHiMinute"), QStringLiteral("06.00"));
    EXPECT_EQ(texte("txtHeures") + texte("txtMinutes") + texte("txtSecondes"), QStringLiteral("091530"));
    EXPECT_EQ(w<QComboBox>("cboFuseau")->currentText(), QStringLiteral("A"));
    EXPECT_TRUE(w("cmdBien")->isVisibleTo(&fenetre()));
    EXPECT_FALSE(w("cmdModifier")->isVisibleTo(&fenetre()));
    EXPECT_FALSE(w("cmdAjouter")->isEnabled());
    EXPECT_FALSE(grille()->isEnabled());

    // A click on point 3 makes row 3 current; "Bien" still writes row 2.
    fenetre().imgHauteur_Click(3);
    EXPECT_EQ(grille()->currentRow(), 3);
    saisir("txtHiMinute", QStringLiteral("9"));
    cliquer("cmdBien");
    EXPECT_FALSE(fenetre().modeEdition());
    EXPECT_EQ(cellule(2, 2), QStringLiteral("20°09,00"));
    EXPECT_EQ(cellule(3, 2), QStringLiteral("20°07,00"));

    // "Annuler" writes nothing.
    grille()->setCurrentCell(1, 0);
    cliquer("cmdModifier");
    saisir("txtHiMinute", QStringLiteral("40"));
    cliquer("cmdAnnuler");
    EXPECT_FALSE(fenetre().modeEdition());
    EXPECT_EQ(cellule(1, 2), QStringLiteral("20°05,50"));

    // No keeps the row; Yes removes it and the rows below move up.
    messages.affiches.clear();
    grille()->setCurrentCell(1, 0);
    messages.reponses = {ReponseMessage::Non};
    cliquer("cmdSupprimer");
    EXPECT_EQ(fenetre().nbreHi(), 3);
    messages.reponses = {ReponseMessage::Oui};
    cliquer("cmdSupprimer");
    EXPECT_EQ(fenetre().nbreHi(), 2);
    EXPECT_EQ(cellule(1, 2), QStringLiteral("20°09,00"));
    EXPECT_TRUE(cellule(3, 2).isEmpty());
    EXPECT_EQ(messages.textes().first(), QStringLiteral("   Voulez-vous supprimer\n      cette hauteur ?"));

    // Down to no rows: the labels go back to zero.
    for (int i = 0; i < 2; ++i) {
        grille()->setCurrentCell(1, 0);
        messages.reponses = {ReponseMessage::Oui};
        cliquer("cmdSupprimer");
    }
    EXPECT_EQ(fenetre().nbreHi(), 0);
    EXPECT_EQ(texte("lblHauteurLissee"), QStringLiteral("00°00,00"));
    EXPECT_EQ(texte("lblDateLissee"), QStringLiteral("00/00/00"));
    EXPECT_EQ(texte("lblHPremiere"), QStringLiteral("00:00:00 00"));
    messages.affiches.clear();
    cliquer("cmdSupprimer");
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Vous n'avez pas selectionné\n        de hauteur")});
}

// "Bien" with an entry that is refused keeps the row open for the navigator
// to mend, as in the list window: the rows and the fit stay as they were.
TEST_F(FenetreLissage, UnBienRefuseGardeLaLigneOuverte)
{
    mesurer(0, QStringLiteral("20"), QStringLiteral("5.5"));
    mesurer(30, QStringLiteral("20"), QStringLiteral("6"));
    mesurer(60, QStringLiteral("20"), QStringLiteral("7"));
    auto etat = [&] {
        QStringList textes;
        for (int ligne = 1; ligne <= 3; ++ligne)
            for (int c = 0; c < 3; ++c)
                textes.append(cellule(ligne, c));
        return textes.join(u'|') + u'|' + texte("lblHauteurLissee");
    };
    const QString avant = etat();
    grille()->setCurrentCell(2, 0);
    cliquer("cmdModifier");
    ASSERT_TRUE(fenetre().modeEdition());
    saisir("txtHiMinute", QStringLiteral("9"));
    const struct
    {
        const char* nom;
        const char* champ;
        const char* valeur;
        QString message;
    } cas[] = {
        {"degres nuls", "txtHiDegre", "00", QStringLiteral("Hi est nulle, entrez la\n hauteur instrumentale")},
        {"24 heures", "txtHeures", "24", QStringLiteral("n'est pas une date.")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString ancien = texte(c.champ);
        saisir(c.champ, QString::fromLatin1(c.valeur));
        messages.affiches.clear();
        cliquer("cmdBien");
        verifierMessageSeul(messages, c.message);
        EXPECT_TRUE(fenetre().modeEdition());
        EXPECT_TRUE(w("cmdBien")->isVisibleTo(&fenetre()));
        EXPECT_FALSE(w("cmdAjouter")->isEnabled());
        EXPECT_FALSE(grille()->isEnabled());
        EXPECT_EQ(etat(), avant);
        EXPECT_EQ(texte("txtHiMinute"), QStringLiteral("9"));
        saisir(c.champ, ancien);
    }

    // Mended: the row written, the edit over.
    messages.affiches.clear();
    cliquer("cmdBien");
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
    EXPECT_FALSE(fenetre().modeEdition());
    EXPECT_EQ(cellule(2, 2), QStringLiteral("20°09,00"));
}

// While a row is edited the smoothed altitude is still the one of the rows
// before the change: "Accepter" waits for "Bien" or "Annuler", then hands over
// the altitude with the change.
TEST_F(FenetreLissage, AccepterAttendLaFinDeLaModification)
{
    mesurer(0, QStringLiteral("32"), QStringLiteral("14.5"));
    mesurer(20, QStringLiteral("32"), QStringLiteral("16.5"));
    mesurer(40, QStringLiteral("32"), QStringLiteral("18.5"));
    const QString minutesListe = texte("txtHiMinutes", liste_);
    grille()->setCurrentCell(1, 0);
    cliquer("cmdModifier");
    ASSERT_TRUE(fenetre().modeEdition());
    EXPECT_FALSE(w("cmdAccepter")->isEnabled());
    saisir("txtHiMinute", QStringLiteral("20.5"));
    cliquer("cmdAccepter");
    EXPECT_EQ(registre().chargee<frmLissage>(), &fenetre());
    EXPECT_TRUE(fenetre().modeEdition());
    EXPECT_EQ(texte("txtHiMinutes", liste_), minutesListe);

    cliquer("cmdBien");
    EXPECT_TRUE(w("cmdAccepter")->isEnabled());
    // 20.5, 16.5 and 18.5 at 0, 20 and 40 s: 19.5 at the first.
    EXPECT_EQ(texte("lblHauteurLissee"), QStringLiteral("32°19,50"));
    cliquer("cmdAccepter");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(registre().chargee<frmLissage>(), nullptr);
    EXPECT_EQ(texte("txtHiMinutes", liste_), QStringLiteral("19.50"));
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
}

// As in the list window: in edit mode Enter in a box presses "Bien" and Escape
// "Annuler", and the keyboard goes back where it was when "Modifier" was pressed.
TEST_F(FenetreLissage, ModeEditionAuClavier)
{
    mesurer(0, QStringLiteral("20"), QStringLiteral("5.5"));
    mesurer(30, QStringLiteral("20"), QStringLiteral("6"));
    const struct
    {
        const char* nom;
        const char* depuis;  // the control the key is pressed in
        int cle;
        const char* minutes;  // typed in edit mode
        const char* cellule;  // row 2 after the key; nullptr: as it was
    } cas[] = {
        {"Entrée dans les degrés", "txtHiDegre", Qt::Key_Return, "9", "20°09,00"},
        {"Entrée dans les minutes", "txtHiMinute", Qt::Key_Enter, "8", "20°08,00"},
        {"Échap", "txtHiMinute", Qt::Key_Escape, "7", nullptr},
        {"Entrée sur Annuler", "cmdAnnuler", Qt::Key_Return, "4", nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString avant = cellule(2, 2);
        grille()->setCurrentCell(2, 0);
        w("cmdModifier")->setFocus(Qt::TabFocusReason);
        appuyer(w("cmdModifier"), Qt::Key_Return);
        ASSERT_TRUE(fenetre().modeEdition());
        saisir("txtHiMinute", QString::fromLatin1(c.minutes));
        w(c.depuis)->setFocus(Qt::TabFocusReason);
        appuyer(QApplication::focusWidget(), c.cle);
        EXPECT_FALSE(fenetre().modeEdition());
        EXPECT_EQ(cellule(2, 2), c.cellule ? QString::fromUtf8(c.cellule) : avant);
        EXPECT_EQ(fenetre().nbreHi(), 2);
        EXPECT_EQ(QApplication::focusWidget(), w("cmdModifier"));
    }
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
}

// Enter typed in the altitude minutes enters the sight once, at the time of
// its TOP, and leaves the keyboard on "TOP MESURE": the same key does not
// press that too, so the time stays the TOP's and the next Enter is the next
// sight's TOP, at its own time.
TEST_F(FenetreLissage, EntreeDansLesMinutesAjouteLaMesureUneFois)
{
    horloge.instant = instantFixe;
    cliquer("cmd3");
    const QString top = texte("txtHeures") + texte("txtMinutes") + texte("txtSecondes");
    ASSERT_EQ(focus(), QStringLiteral("txtHiDegre"));
    taper(QStringLiteral("3210"));
    ASSERT_EQ(focus(), QStringLiteral("txtHiMinute"));
    horloge.instant = instantFixe.addSecs(8);
    appuyer(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_EQ(fenetre().nbreHi(), 1);
    EXPECT_EQ(cellule(1, 2), QStringLiteral("32°10,00"));
    EXPECT_EQ(cellule(1, 1).left(8).remove(u':'), top);
    EXPECT_EQ(texte("txtHeures") + texte("txtMinutes") + texte("txtSecondes"), top);
    EXPECT_EQ(focus(), QStringLiteral("cmd3"));

    horloge.instant = instantFixe.addSecs(60);
    const TextesInstant suivant = textesHeureBord();
    appuyer(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(fenetre().nbreHi(), 1);
    EXPECT_EQ(texte("txtHeures") + texte("txtMinutes") + texte("txtSecondes"),
              suivant.heures + suivant.minutes + suivant.secondes);
    EXPECT_EQ(focus(), QStringLiteral("txtHiDegre"));
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
}

// The smoothed altitude reaches the list window's fields as a typed sight does,
// and reduces to the same row of the list. The estimated position typed in the
// list window stays: this window's own 0° N 0° E does not go across.
TEST_F(FenetreLissage, AccepterRemplitLaFenetreDeListe)
{
    frmPointAstro& liste = *liste_;
    const auto champ = [&](const char* nom) { return texte(nom, &liste); };
    for (auto [nom, valeur] : {std::pair{"txtLatDegre", "47"}, {"txtLatMinute", "30.25"}, {"txtLongDegre", "4"},
                               {"txtLongMinute", "12"}})
        liste.findChild<QLineEdit*>(QString::fromLatin1(nom))->setText(QString::fromLatin1(valeur));
    liste.findChild<QComboBox*>(QStringLiteral("cboLong"))->setCurrentIndex(1);
    ASSERT_EQ(texte("txtLatDegre") + texte("txtLongDegre"), QStringLiteral("00"));
    mesurer(0, QStringLiteral("32"), QStringLiteral("14.5"));
    mesurer(20, QStringLiteral("32"), QStringLiteral("16.5"));
    mesurer(40, QStringLiteral("32"), QStringLiteral("18.5"));
    ASSERT_EQ(texte("lblHauteurLissee"), QStringLiteral("32°14,50"));
    cliquer("cmdAccepter");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(registre().chargee<frmLissage>(), nullptr);
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();

    EXPECT_EQ(champ("txtHiDegres"), QStringLiteral("32"));
    EXPECT_EQ(champ("txtHiMinutes"), QStringLiteral("14.50"));
    EXPECT_EQ(champ("txtLatDegre") + champ("txtLatMinute"), QStringLiteral("4730.25"));
    EXPECT_EQ(champ("txtLongDegre") + champ("txtLongMinute"), QStringLiteral("412"));
    EXPECT_EQ(liste.findChild<QComboBox*>(QStringLiteral("cboLat"))->currentText(), QStringLiteral("N"));
    EXPECT_EQ(liste.findChild<QComboBox*>(QStringLiteral("cboLong"))->currentText(), QStringLiteral("W"));
    EXPECT_EQ(champ("txtDate"), texteDateCourte(versDateValeur(instantFixe)));
    EXPECT_EQ(champ("txtHeures") + champ("txtMinutes") + champ("txtSecondes"), QStringLiteral("091500"));
    EXPECT_EQ(liste.findChild<QComboBox*>(QStringLiteral("cboFuseau"))->currentText(), QStringLiteral("A"));
    // The true altitude is computed afresh from the new instrumental altitude.
    EXPECT_TRUE(champ("txtHvDegres").isEmpty());
    liste.findChild<QLineEdit*>(QStringLiteral("txtElevation"))->setText(QStringLiteral("0"));
    liste.findChild<QPushButton*>(QStringLiteral("cmd4"))->click();
    liste.findChild<QPushButton*>(QStringLiteral("cmdAjouter"))->click();
    ASSERT_EQ(liste.nbreHauteurs(), 1) << messages.textes().join(u'|').toStdString();
    const Mesure lissee = liste.listeHauteurs()[0];

    // The same sight typed in the list window gives the same row.
    liste.findChild<QPushButton*>(QStringLiteral("cmd3"))->click();  // the clock still reads 09:15:40
    for (auto [nom, valeur] : {std::pair{"txtHeures", "09"}, {"txtMinutes", "15"}, {"txtSecondes", "00"},
                               {"txtHiDegres", "32"}, {"txtHiMinutes", "14.50"}})
        liste.findChild<QLineEdit*>(QString::fromLatin1(nom))->setText(QString::fromLatin1(valeur));
    liste.findChild<QPushButton*>(QStringLiteral("cmd4"))->click();
    liste.findChild<QPushButton*>(QStringLiteral("cmdAjouter"))->click();
    ASSERT_EQ(liste.nbreHauteurs(), 2);
    const Mesure tapee = liste.listeHauteurs()[1];
    for (int c = 0; c < NOMBRE_COLONNES_MESURE; ++c)
        EXPECT_EQ(celluleMesure(lissee, c), celluleMesure(tapee, c)) << c;
}

// The sight handed over, the list window comes back with the keyboard in the
// box the navigator left to smooth the altitude, as he left it, not in its
// first box, which holds his position: "-1", the smoothing, then "5" is an
// index correction of -15.
TEST_F(FenetreLissage, AccepterRendLeClavierOuLeNavigateurLAvaitLaisse)
{
    frmPointAstro& liste = *liste_;
    auto* latitude = w<QLineEdit>("txtLatDegre", &liste);
    auto* collimation = w<QLineEdit>("txtCollimation", &liste);
    latitude->setText(QStringLiteral("47"));
    registre().afficher(liste);
    if (!QTest::qWaitForWindowActive(&liste))
        GTEST_SKIP() << "no keyboard focus on this platform";
    QTest::mouseClick(collimation, Qt::LeftButton);
    taper(QStringLiteral("-1"));
    QTest::mouseClick(w<QPushButton>("cmdLissage", &liste), Qt::LeftButton);
    QApplication::processEvents();
    mesurer(0, QStringLiteral("32"), QStringLiteral("14.5"));
    mesurer(20, QStringLiteral("32"), QStringLiteral("16.5"));
    cliquer("cmdAccepter");
    QApplication::processEvents();
    ASSERT_EQ(w<QLineEdit>("txtHiDegres", &liste)->text(), QStringLiteral("32"));

    EXPECT_EQ(QApplication::focusWidget(), collimation) << focus().toStdString();
    taper(QStringLiteral("5"));
    EXPECT_EQ(collimation->text(), QStringLiteral("-15"));
    EXPECT_EQ(latitude->text(), QStringLiteral("47"));
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
}

// The position in this window's boxes goes across with the smoothed altitude
// (the list window reduces the sight there); boxes as loaded or cleared hold
// none and the list window's stays; a position that is none is refused by
// name and nothing goes across.
TEST_F(FenetreLissage, AccepterTransmetLaPositionDeSesCases)
{
    frmPointAstro& liste = *liste_;
    const auto positionListe = [&] {
        QStringList t;
        for (const char* nom : {"txtLatDegre", "txtLatMinute", "cboLat", "txtLongDegre", "txtLongMinute", "cboLong"}) {
            if (auto* boite = liste.findChild<QComboBox*>(QString::fromLatin1(nom)))
                t.append(boite->currentText());
            else
                t.append(liste.findChild<QLineEdit*>(QString::fromLatin1(nom))->text());
        }
        return t.join(u' ');
    };
    const QString dansLaListe = QStringLiteral("41 10 S 179 55 W");
    // Each case on a window just opened; nullptr and -1: the box left as it opened.
    const struct
    {
        const char* nom;
        const char* latDegres;
        const char* latMinutes;
        int sud;
        const char* longDegres;
        const char* longMinutes;
        int ouest;
        QString attendue;  // the list window's position afterwards
        QString message;   // empty: accepted and closed
    } cas[] = {
        {"position_tapee", "47", "30.25", 0, "4", "12", 1, QStringLiteral("47 30.25 N 4 12 W"), {}},
        {"minutes_seules", nullptr, "30", 1, nullptr, "15", 0, QStringLiteral("0 30 S 0 15 E"), {}},
        {"longitude_jamais_remplie", "47", "30", 1, nullptr, nullptr, -1, dansLaListe,
         QStringLiteral("Entrez la longitude : ses cases gardent les valeurs d'ouverture\nde la fenêtre, que "
                        "personne n'a saisies.")},
        {"cases_au_chargement", nullptr, nullptr, -1, nullptr, nullptr, -1, dansLaListe, {}},
        {"cases_videes", "", "", -1, "", "", -1, dansLaListe, {}},
        {"degres_de_latitude_vides", "", "30", 0, "4", "12", 1, dansLaListe,
         QStringLiteral("Entrez les degrés de la latitude.")},
        {"latitude_au_dela_de_90", "95", "0", 0, "4", "12", 1, dansLaListe,
         QStringLiteral("Vos coordonnées ne sont pas correctes")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        for (auto [nom, valeur] : {std::pair{"txtLatDegre", "41"}, {"txtLatMinute", "10"}, {"txtLongDegre", "179"},
                                   {"txtLongMinute", "55"}})
            liste.findChild<QLineEdit*>(QString::fromLatin1(nom))->setText(QString::fromLatin1(valeur));
        liste.findChild<QComboBox*>(QStringLiteral("cboLat"))->setCurrentIndex(1);
        liste.findChild<QComboBox*>(QStringLiteral("cboLong"))->setCurrentIndex(1);
        ASSERT_EQ(positionListe(), dansLaListe);
        if (frmLissage* avant = registre().chargee<frmLissage>())
            registre().decharger(*avant, RaisonFermeture::Code, false);
        liste.findChild<QPushButton*>(QStringLiteral("cmdLissage"))->click();
        frmLissage* lissage = registre().chargee<frmLissage>();
        ASSERT_NE(lissage, nullptr);
        for (auto [nom, valeur] : {std::pair{"txtLatDegre", c.latDegres}, {"txtLatMinute", c.latMinutes},
                                   {"txtLongDegre", c.longDegres}, {"txtLongMinute", c.longMinutes}})
            if (valeur)
                ecrireBoite(*lissage->findChild<QLineEdit*>(QString::fromLatin1(nom)), QString::fromLatin1(valeur),
                            Auteur::Navigateur);
        for (auto [nom, entree] : {std::pair{"cboLat", c.sud}, {"cboLong", c.ouest}})
            if (entree >= 0)
                choisirEntree(*lissage->findChild<QComboBox*>(QString::fromLatin1(nom)), entree, Auteur::Navigateur);
        if (lissage->nbreHi() == 0) {
            for (int i = 0; i < 3; ++i) {
                horloge.instant = instantFixe.addSecs(20 * i);
                lissage->findChild<QPushButton*>(QStringLiteral("cmd3"))->click();
                lissage->findChild<QLineEdit*>(QStringLiteral("txtHiDegre"))->setText(QStringLiteral("32"));
                lissage->findChild<QLineEdit*>(QStringLiteral("txtHiMinute"))->setText(QString::number(14 + 2 * i));
                lissage->findChild<QPushButton*>(QStringLiteral("cmdAjouter"))->click();
            }
        }
        messages.affiches.clear();
        lissage->findChild<QPushButton*>(QStringLiteral("cmdAccepter"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(positionListe(), c.attendue);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
            EXPECT_EQ(registre().chargee<frmLissage>(), nullptr);
            EXPECT_EQ(texte("txtHiDegres", &liste), QStringLiteral("32"));
            // Typed here, it is still the navigator's there.
            if (c.attendue != dansLaListe) {
                EXPECT_EQ(auteurDe(*liste.findChild<QLineEdit*>(QStringLiteral("txtLatMinute"))), Auteur::Navigateur);
            }
        } else {
            EXPECT_EQ(messages.textes(), QStringList{c.message});
            EXPECT_NE(registre().chargee<frmLissage>(), nullptr);
        }
        liste.findChild<QLineEdit*>(QStringLiteral("txtHiDegres"))->setText(QStringLiteral("0"));
    }
}

namespace {

// Every entry field and list of the list window, as the navigator sees them.
std::string entreeListe(frmPointAstro& liste)
{
    QStringList textes;
    for (const char* nom : {"txtLatDegre", "txtLatMinute", "txtLongDegre", "txtLongMinute", "txtDate", "txtHeures",
                            "txtMinutes", "txtSecondes", "txtHiDegres", "txtHiMinutes", "TxtExcentricite",
                            "txtCollimation", "txtElevation", "txtHvDegres", "txtHvMinutes"})
        textes.append(QString::fromLatin1(nom) + u'=' + liste.findChild<QLineEdit*>(QString::fromLatin1(nom))->text());
    for (const char* nom : {"cboLat", "cboLong", "cboFuseau"})
        textes.append(QString::fromLatin1(nom) + u'='
                      + liste.findChild<QComboBox*>(QString::fromLatin1(nom))->currentText());
    return textes.join(u' ').toStdString();
}

} // namespace

// Leaving the window without a smoothed altitude changes nothing in the list
// window, when it comes back to the front either.
TEST_F(FenetreLissage, SansHauteurLisseeLaListeResteCommeElleEtait)
{
    const struct
    {
        const char* nom;
        const char* bouton;
        QStringList messages;
        bool ouverte;
    } cas[] = {
        {"accepter sans mesure", "cmdAccepter",
         {QStringLiteral("La liste des hauteurs est vide :\naucune hauteur lissée n'est à accepter.")}, true},
        {"annuler et quitter", "cmdQuitter", {}, false},
    };
    frmPointAstro& liste = *liste_;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // A sight entered in full, its true altitude computed.
        for (auto [nom, valeur] : {std::pair{"txtLatDegre", "47"}, {"txtLatMinute", "30.25"}, {"txtLongDegre", "4"},
                                   {"txtLongMinute", "12"}, {"txtHiDegres", "32"}, {"txtHiMinutes", "14.5"},
                                   {"txtElevation", "3"}})
            liste.findChild<QLineEdit*>(QString::fromLatin1(nom))->setText(QString::fromLatin1(valeur));
        liste.findChild<QComboBox*>(QStringLiteral("cboLat"))->setCurrentIndex(1);
        liste.findChild<QPushButton*>(QStringLiteral("cmd3"))->click();
        liste.findChild<QPushButton*>(QStringLiteral("cmd4"))->click();
        ASSERT_FALSE(texte("txtHvDegres", &liste).isEmpty());
        const std::string avant = entreeListe(liste);

        if (!registre().chargee<frmLissage>())
            liste.findChild<QPushButton*>(QStringLiteral("cmdLissage"))->click();
        frmLissage* lissage = registre().chargee<frmLissage>();
        ASSERT_NE(lissage, nullptr);
        messages.affiches.clear();
        lissage->findChild<QPushButton*>(QString::fromLatin1(c.bouton))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(&liste, &activation);

        EXPECT_EQ(messages.textes().join(u'|').toStdString(), c.messages.join(u'|').toStdString());
        EXPECT_EQ(registre().chargee<frmLissage>() != nullptr, c.ouverte);
        EXPECT_EQ(entreeListe(liste), avant);
    }
}

// A fit without a line keeps the window and its measurements for another try.
TEST_F(FenetreLissage, CalculImpossibleGardeLaFenetre)
{
    mesurer(0, QStringLiteral("32"), QStringLiteral("10"));
    mesurer(0, QStringLiteral("32"), QStringLiteral("12"));
    EXPECT_EQ(texte("lblHauteurLissee"), QStringLiteral("Impossible"));
    const QString avant = texte("txtHiMinutes", liste_);
    cliquer("cmdAccepter");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Le calcul est impossible")});
    ASSERT_EQ(registre().chargee<frmLissage>(), &fenetre());
    EXPECT_EQ(fenetre().nbreHi(), 2);
    EXPECT_EQ(texte("txtHiMinutes", liste_), avant);

    // A third measurement at another time makes the line.
    mesurer(30, QStringLiteral("32"), QStringLiteral("14"));
    EXPECT_NE(texte("lblHauteurLissee"), QStringLiteral("Impossible"));
}

TEST_F(FenetreLissage, PositionEstimee)
{
    // Not running: the message, no option stays chosen, the position as it was.
    ASSERT_FALSE(estimeDemarree());
    saisir("txtLatDegre", QStringLiteral("12"));
    w<QRadioButton>("optEstime")->click();
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Vous n'avez pas démarré l'estime.")});
    EXPECT_FALSE(w<QRadioButton>("optEstime")->isChecked());
    EXPECT_FALSE(w<QRadioButton>("optManuelle")->isChecked());
    EXPECT_EQ(position(), QStringLiteral("12 0 N 0 0 E"));
    w<QRadioButton>("optEstime")->setChecked(true);
    messages.affiches.clear();
    cliquer("cmd3");
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Vous n'avez pas démarré l'estime.")});

    demarrerEstime();
    messages.affiches.clear();
    w<QRadioButton>("optEstime")->click();
    EXPECT_EQ(position(), QStringLiteral("47 21.16 S 004 25.06 E"));

    // "TOP MESURE" takes the position at the minute it captures, for the first measurement only.
    mesurer(-855, QStringLiteral("30"), QStringLiteral("0"));  // 09:00:45
    EXPECT_EQ(position(), QStringLiteral("47 22.92 S 004 22.45 E"));
    mesurer(-800, QStringLiteral("30"), QStringLiteral("1"));
    EXPECT_EQ(position(), QStringLiteral("47 22.92 S 004 22.45 E"));
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();

    // Before the start of dead reckoning: said so, with both times; the
    // dead reckoning of another time does not stay in the boxes.
    horloge.instant = QDateTime(QDate(2026, 3, 4), QTime(7, 59, 0));
    w<QRadioButton>("optEstime")->click();
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_TRUE(messages.affiches[0].texte.startsWith(
        QStringLiteral("L'heure du bord (04/03/2026 à 0759 Z) est antérieure au démarrage de l'estime "
                       "(04/03/2026 à 0800 Z)")))
        << messages.affiches[0].texte.toStdString();
    EXPECT_EQ(position(), QStringLiteral("  S   E"));
}

// Measurements written down and typed in later: the smoothed altitude, given
// for row 1's time, goes with the dead reckoning of that time, not of the clock.
TEST_F(FenetreLissage, LaPositionEstimeeEstCelleDeLaPremiereMesure)
{
    // The clock reads 0915 Z.
    demarrerEstime();
    w<QRadioButton>("optEstime")->click();
    for (const auto& [minute, degres] : {std::pair{"0", "30"}, std::pair{"2", "31"}, std::pair{"4", "32"}})
        mesureTapee(minute, degres);
    ASSERT_EQ(fenetre().nbreHi(), 3);
    messages.affiches.clear();
    cliquer("cmdAccepter");
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
    EXPECT_EQ(position(liste_), QStringLiteral("47 22.92 S 004 22.45 E")) << "the dead reckoning of 0900 Z";
    EXPECT_EQ(texte("txtHeures", liste_) + texte("txtMinutes", liste_), QStringLiteral("0900"));
}

// In typed entry too, the dead reckoning written here at 0915 Z is the
// ship's position at 0915 only: handed over with measurements of 0900, it
// is that of 0900; the list window, given 0905 for the sight, takes that
// minute's, and lists the row as the dead reckoning's.
TEST_F(FenetreLissage, LEstimeEcriteNeVautQuePourSaMinute)
{
    demarrerEstime();
    w<QRadioButton>("optEstime")->click();
    ASSERT_EQ(position(), QStringLiteral("47 21.16 S 004 25.06 E"));
    w<QRadioButton>("optManuelle")->click();
    for (const auto& [minute, degres] : {std::pair{"0", "30"}, std::pair{"2", "31"}, std::pair{"4", "32"}})
        mesureTapee(minute, degres);
    messages.affiches.clear();
    cliquer("cmdAccepter");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
    EXPECT_EQ(position(liste_), QStringLiteral("47 22.92 S 004 22.45 E")) << "the dead reckoning of 0900 Z";

    ASSERT_TRUE(liste_->findChild<QRadioButton*>(QStringLiteral("optManuelle"))->isChecked());
    EXPECT_TRUE(ajouterDansLaListeA0905().estimee);
}

// The position handed over is the program's, not the navigator's: in the
// list window's "Estime" mode, the sight given another time takes that
// time's dead reckoning, with no question.
TEST_F(FenetreLissage, LaPositionTransmiseCedeALEstimeDUneAutreHeure)
{
    demarrerEstime();
    frmPointAstro& liste = *liste_;
    liste.findChild<QRadioButton*>(QStringLiteral("optEstime"))->click();
    w<QRadioButton>("optEstime")->click();
    for (const int secondes : {-900, -780, -660})
        mesurer(secondes, QStringLiteral("30"), QString::number((secondes + 900) / 60));
    cliquer("cmdAccepter");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(position(liste_), QStringLiteral("47 22.92 S 004 22.45 E")) << "the dead reckoning of 0900 Z";
    ajouterDansLaListeA0905();
}

TEST_F(FenetreLissage, Clavier)
{
    for (const char* nom : {"txtLatDegre", "txtLatMinute", "txtLongDegre", "txtLongMinute", "txtDate", "txtHeures",
                            "txtMinutes", "txtSecondes", "txtHiDegre", "txtHiMinute"}) {
        SCOPED_TRACE(nom);
        verifierTouchesBureau(w<QLineEdit>(nom));
    }
    // Typed digits fill a field and move on; a comma becomes a point.
    auto* degres = w<QLineEdit>("txtHiDegre");
    degres->clear();
    degres->setFocus();
    QApplication::processEvents();
    for (const QChar c : QStringLiteral("32a1,5")) {
        QWidget* cible = QApplication::focusWidget();
        QKeyEvent appui(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(cible, &appui);
        QApplication::processEvents();
    }
    EXPECT_EQ(degres->text(), QStringLiteral("32"));
    EXPECT_EQ(texte("txtHiMinute"), QStringLiteral("1.5"));
    EXPECT_EQ(QApplication::focusWidget(), w("txtHiMinute"));

    // The time moves on part by part, as the list window's: "143005" typed
    // straight is 14 h 30 min 05 s, and a decimal sign ends whole hours.
    const struct
    {
        const char* tape;
        const char* heure;  // hours, minutes and seconds, joined by "|"
        const char* focusApres;
    } temps[] = {
        {"143005", "14|30|05", "cboFuseau"},
        {"9.30", "9|30|", "txtSecondes"},
    };
    for (const auto& t : temps) {
        SCOPED_TRACE(t.tape);
        for (const char* nom : {"txtHeures", "txtMinutes", "txtSecondes"})
            saisir(nom, {});
        w("txtHeures")->setFocus();
        messages.affiches.clear();
        taperSansAttendre(messages, QString::fromLatin1(t.tape));
        EXPECT_EQ(texte("txtHeures") + u'|' + texte("txtMinutes") + u'|' + texte("txtSecondes"),
                  QString::fromLatin1(t.heure));
        EXPECT_EQ(focus(), QString::fromLatin1(t.focusApres));
        EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
    }

    // Enter in the minutes adds the measurement.
    cliquer("cmd3");
    w("txtHiMinute")->setFocus();
    QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w("txtHiMinute"), &entree);
    EXPECT_EQ(fenetre().nbreHi(), 1);
    EXPECT_EQ(cellule(1, 2), QStringLiteral("32°01,50"));

    // Back from the message of a refused key, the typing goes on where it stood.
    messages.prendLeClavier = true;
    QApplication::setActiveWindow(&fenetre());
    auto* minutes = w<QLineEdit>("txtHiMinute");
    minutes->setFocus();
    QApplication::processEvents();
    minutes->setText(QStringLiteral("32.5"));
    minutes->end(false);
    messages.affiches.clear();
    taper(QStringLiteral(".7"));
    EXPECT_EQ(minutes->text(), QStringLiteral("32.57"));
    EXPECT_EQ(messages.affiches.size(), 1u);
}
