// What the navigator sees of the windows: texts readable on their black
// background, and a list window that keeps its size while the fix fills in.
#include "shell/MDIfrmMenu.h"

#include "fix/frmPointAstro.h"
#include "logbook/frmAjouterSaisi.h"
#include "logbook/frmDateHeureEstime.h"
#include "platform/dossierdata.h"
#include "platform/fenetres.h"
#include "shell/frmPresentation.h"
#include "support/programme_temporaire.h"
#include "support/services_doubles.h"
#include "texts/langue.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

double luminance(const QColor& c)
{
    return (0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue()) / 255.0;
}

bool contraste(const QColor& texte, const QColor& fond)
{
    return std::abs(luminance(texte) - luminance(fond)) >= 0.3;
}

// The colour a control is painted on: the nearest widget that fills its background.
QColor fond(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(QPalette::Window);
    return w->palette().color(QPalette::Window);
}

// Names every caption, option or frame title of the window that cannot be read,
// every option mark drawn in the colour of its own box, and scroll bar arrows
// drawn in the colour of their buttons.
::testing::AssertionResult lisible(QWidget* fenetre)
{
    QStringList fautes;
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(fenetre))
            continue;
        w->ensurePolished();
        const QPalette& p = w->palette();
        const QString nom = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                      : w->objectName();
        const bool legende = qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w)
                             || qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w);
        if (legende && !w->autoFillBackground() && !contraste(p.color(QPalette::WindowText), fond(w)))
            fautes << nom + QStringLiteral(" (texte)");
        if ((qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) && w->isEnabled()
            && !contraste(p.color(QPalette::Text), p.color(QPalette::Base)))
            fautes << nom + QStringLiteral(" (marque)");
        if (qobject_cast<QScrollBar*>(w) && !contraste(p.color(QPalette::WindowText), p.color(QPalette::Button)))
            fautes << nom + QStringLiteral(" (flèches)");
    }
    if (fautes.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fenetre->objectName().toStdString() << ": "
                                         << fautes.join(QStringLiteral(", ")).toStdString();
}

class Aspect : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(creerDossierData());
        chargerCatalogue();
        fichierLangue = programme.anglais();
        menu.resize(1600, 1000);
        menu.show();
    }
    void TearDown() override
    {
        registre().dechargerTout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fichierLangue.clear();
    }
    void ouvrir(const char* entree) { menu.entree(QString::fromLatin1(entree))->trigger(); }

    ProgrammeTemporaire programme{true};
    HorlogeFixe horloge{QDateTime(QDate(2026, 12, 14), QTime(9, 46, 8))};
    MessagesScriptes messages;
    MDIfrmMenu menu;
};

} // namespace

TEST_F(Aspect, TextesLisiblesSurFondNoir)
{
    for (const char* entree : {"mnuPointAstro", "mnuCorrections", "mnuDateHeure", "mnuSetLanguage", "mnuJournalNouveau",
                               "mnuLeverCoucher", "mnuPlanetes"})
        ouvrir(entree);
    registre().afficher(registre().fenetre<frmAjouterSaisi>());
    registre().afficher(registre().fenetre<frmDateHeureEstime>());
    for (const char* nom : {"frmPointAstro", "frmSextant", "frmDateHeureSysteme", "frmLangue", "frmJournal",
                            "frmAjouterSaisi", "frmDateHeureEstime", "frmSoleil", "frmAffichage"}) {
        SCOPED_TRACE(nom);
        Fenetre* fenetre = registre().chargee(QString::fromLatin1(nom));
        ASSERT_NE(fenetre, nullptr);
        EXPECT_TRUE(fenetre->isVisible());
        EXPECT_TRUE(lisible(fenetre));
    }
}

// At the default font, the whole list window shows inside the main window of an
// ordinary 1366 x 768 laptop, maximised below its title bar and above a task
// bar, without scrolling: the result, its logbook button, "Fermer" and every
// column of the list in view.
TEST_F(Aspect, LaFenetreDeListeTientDansUnPortable)
{
    constexpr int largeurEcran = 1366;
    constexpr int hauteurEcran = 768;
    constexpr int barreDesTaches = 40;
    constexpr int titreEtBords = 32;
    menu.resize(largeurEcran, hauteurEcran - barreDesTaches - titreEtBords);
    QApplication::processEvents();
    ouvrir("mnuPointAstro");
    auto* liste = registre().chargee<frmPointAstro>();
    ASSERT_NE(liste, nullptr);
    QApplication::processEvents();
    const QWidget& cadre = liste->cadre();
    const QRect zone = menu.zoneMdi()->viewport()->rect();
    EXPECT_LE(cadre.width(), zone.width());
    EXPECT_LE(cadre.height(), zone.height());
    EXPECT_TRUE(zone.contains(cadre.geometry())) << cadre.geometry().x() << "," << cadre.geometry().y() << " "
                                                 << cadre.width() << "x" << cadre.height() << " in "
                                                 << zone.width() << "x" << zone.height();
    EXPECT_FALSE(menu.zoneMdi()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(menu.zoneMdi()->horizontalScrollBar()->isVisible());
    auto* grille = liste->findChild<QTableWidget*>(QStringLiteral("GrdAstro"));
    EXPECT_FALSE(grille->verticalScrollBar()->isVisible());
    EXPECT_FALSE(grille->horizontalScrollBar()->isVisible());
    const QRect derniereLigne = grille->visualItemRect(grille->item(grille->rowCount() - 1, 8));
    EXPECT_TRUE(grille->viewport()->rect().contains(derniereLigne));
}

TEST_F(Aspect, FenetresDeLEstimeLisibles)
{
    ouvrir("mnuDemarrer");
    Fenetre* demarrer = registre().chargee(QStringLiteral("frmDemarrerEstime"));
    ASSERT_NE(demarrer, nullptr);
    EXPECT_TRUE(lisible(demarrer));
    EXPECT_EQ(demarrer->windowTitle(), QStringLiteral("Start dead reckoning"));
    for (const auto& [nom, texte] : {std::pair{"txtDate", "14/12/2026"}, std::pair{"txtHeure", "8"},
                                     std::pair{"txtMinute", "0"}, std::pair{"txtRouteFond2", "000"},
                                     std::pair{"txtVitesseFond2", "6"},
                                     std::pair{"txtLatDegre", "0"}, std::pair{"txtLongDegre", "0"}})
        demarrer->findChild<QLineEdit*>(QString::fromLatin1(nom))->setText(QString::fromLatin1(texte));
    demarrer->findChild<QPushButton*>(QStringLiteral("cmdDemarrer"))->click();
    for (const char* nom : {"frmEntretenirEstime", "frmHistorique"}) {
        SCOPED_TRACE(nom);
        Fenetre* fenetre = registre().chargee(QString::fromLatin1(nom));
        ASSERT_NE(fenetre, nullptr);
        EXPECT_TRUE(fenetre->isVisible());
        EXPECT_TRUE(lisible(fenetre));
    }
}

TEST_F(Aspect, LaFenetreDeListeGardeSaTaille)
{
    ouvrir("mnuPointAstro");
    auto* liste = registre().chargee<frmPointAstro>();
    ASSERT_NE(liste, nullptr);
    QApplication::processEvents();
    const QSize taille = liste->size();

    auto saisir = [&](const char* nom, const char* texte) {
        liste->findChild<QLineEdit*>(QString::fromLatin1(nom))->setText(QString::fromUtf8(texte));
    };
    auto cliquer = [&](const char* nom) { liste->findChild<QPushButton*>(QString::fromLatin1(nom))->click(); };
    saisir("txtLatDegre", "45");
    saisir("txtLatMinute", "30");
    saisir("txtLongDegre", "4");
    saisir("txtLongMinute", "12.5");
    saisir("txtElevation", "0");
    liste->findChild<QComboBox*>(QStringLiteral("cboLong"))->setCurrentIndex(1);
    // One sight fills the fix; a second one from the same place and time cannot
    // be solved and shows the failure texts.
    for (const char* hauteur : {"15", "13"}) {
        SCOPED_TRACE(hauteur);
        cliquer("cmd3");
        saisir("txtHiDegres", hauteur);
        saisir("txtHiMinutes", "20.5");
        cliquer("cmd4");
        cliquer("cmdAjouter");
        QApplication::processEvents();
        EXPECT_FALSE(liste->findChild<QLabel*>(QStringLiteral("lblLatitudeA"))->text().isEmpty());
        EXPECT_EQ(liste->size(), taille);
    }
    // The longest method text comes with the emptied list.
    messages.reponses = {ReponseMessage::Oui};
    cliquer("cmdEffacer");
    QApplication::processEvents();
    EXPECT_EQ(liste->findChild<QLabel*>(QStringLiteral("lblMethode"))->text(), QStringLiteral("La liste des hauteurs est vide "));
    EXPECT_EQ(liste->size(), taille);
}

TEST_F(Aspect, EnTetesDeLaListeEntiers)
{
    ouvrir("mnuPointAstro");
    auto* grille = registre().chargee<frmPointAstro>()->findChild<QTableWidget*>(QStringLiteral("GrdAstro"));
    ASSERT_NE(grille, nullptr);
    const QFontMetrics mesure(grille->font());
    for (int c = 0; c < grille->columnCount(); ++c) {
        if (grille->isColumnHidden(c))
            continue;
        const QString entete = grille->item(0, c)->text();
        SCOPED_TRACE(entete.toStdString());
        EXPECT_LE(mesure.horizontalAdvance(entete), grille->columnWidth(c) - 2 * mesure.averageCharWidth());
    }
}

TEST_F(Aspect, ALaFinDuDemarrageLaListeResteAccessible)
{
    // With large fonts the list window is larger than this screen: its title
    // bar stays in the frame and the rest can be scrolled into view.
    const QFont police = QApplication::font();
    QFont grande = police;
    grande.setPointSizeF(police.pointSizeF() * 1.6);
    QApplication::setFont(grande);
    struct Retour {
        QFont police;
        ~Retour() { QApplication::setFont(police); }
    } retour{police};
    // Closed once the main window has taken the screen, as a navigator would.
    QTimer::singleShot(100, [] {
        // A key typed comes after the frame has settled: on a loaded machine
        // the timer can fire first, before the MDI area places its windows.
        QApplication::processEvents();
        QKeyEvent touche(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(registre().chargee<frmPresentation>(), &touche);
    });
    menu.MDIForm_Load();
    QApplication::processEvents();
    auto* liste = registre().chargee<frmPointAstro>();
    ASSERT_NE(liste, nullptr);
    auto* zone = menu.findChild<QMdiArea*>(QStringLiteral("zoneMdi"));
    const QRect cadre = liste->cadre().geometry();
    ASSERT_GT(cadre.height(), zone->viewport()->height());
    // Inside the frame on each side where it fits, else from the frame's edge.
    EXPECT_EQ(cadre.top(), 0);
    if (cadre.width() <= zone->viewport()->width())
        EXPECT_LE(cadre.right(), zone->viewport()->width());
    else
        EXPECT_EQ(cadre.left(), 0);
    EXPECT_GT(zone->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(zone->verticalScrollBar()->isVisible());
    // A first start: the clock dialog, opened before the list window, stays in front of it.
    const QList<QMdiSubWindow*> pile = zone->subWindowList(QMdiArea::StackingOrder);
    ASSERT_FALSE(pile.isEmpty());
    EXPECT_EQ(pile.last()->widget()->objectName().toStdString(), "frmDateHeureSysteme");
}
