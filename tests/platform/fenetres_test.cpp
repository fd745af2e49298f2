#include "platform/fenetres.h"

#include "support/touches_bureau.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// What the handlers of the test windows saw, by window name.
struct Journal
{
    QHash<QString, int> chargements, activations, questions, enregistrements, dechargements;
    QSet<QString> refusent, enregistrent, echouent;  // echouent: their save fails
};
Journal journal;

class FenetreTest : public Fenetre
{
    Q_OBJECT

public:
    explicit FenetreTest(bool masquer = false)
    {
        definirMasqueeParFermer(masquer);
        texte = new QLineEdit(this);
        texte->setObjectName(QStringLiteral("txtTexte"));
    }
    QLineEdit* texte;

protected:
    void Form_Load() override { ++journal.chargements[objectName()]; }
    void Form_Activate() override { ++journal.activations[objectName()]; }
    DecisionFermeture Form_QueryUnload(RaisonFermeture) override
    {
        ++journal.questions[objectName()];
        if (journal.refusent.contains(objectName()))
            return DecisionFermeture::Refus;
        return journal.enregistrent.contains(objectName()) ? DecisionFermeture::AccordApresEnregistrement
                                                           : DecisionFermeture::Accord;
    }
    bool Form_EnregistrerAvantFermeture() override
    {
        ++journal.enregistrements[objectName()];
        return !journal.echouent.contains(objectName());
    }
    void Form_Unload() override { ++journal.dechargements[objectName()]; }
};

// A field, then a button: the last control Shift+Tab reaches going round.
class frmListe : public FenetreTest
{
    Q_OBJECT

public:
    frmListe()
    {
        auto* bouton = new QPushButton(QStringLiteral("Fermer"), this);
        bouton->setObjectName(QStringLiteral("cmdFermer"));
        auto* disposition = new QVBoxLayout(this);
        disposition->addWidget(texte);
        disposition->addWidget(bouton);
    }
};

class frmCiel : public FenetreTest
{
    Q_OBJECT

public:
    frmCiel() : FenetreTest(true) {}
};

class frmTable : public FenetreTest
{
    Q_OBJECT

public:
    frmTable() { definirEnfantMdi(false); }
};

class frmFixe : public FenetreTest
{
    Q_OBJECT

public:
    frmFixe()
    {
        definirBordureFixe(false);
        auto* disposition = new QVBoxLayout(this);
        disposition->setSizeConstraint(QLayout::SetFixedSize);
        disposition->addWidget(texte);
    }
};

// Two plain boxes, given no rule of their own.
class frmDeuxBoites : public FenetreTest
{
    Q_OBJECT

public:
    frmDeuxBoites()
    {
        second = new QLineEdit(this);
        second->setObjectName(QStringLiteral("txtSecond"));
        auto* disposition = new QVBoxLayout(this);
        disposition->addWidget(texte);
        disposition->addWidget(second);
    }
    QLineEdit* second;
};

class Registre : public ::testing::Test
{
protected:
    void SetUp() override
    {
        journal = Journal();
        principale.setCentralWidget(zone);
        registre().definirZoneMdi(zone);
        principale.show();
    }
    void TearDown() override
    {
        registre().dechargerTout();
        registre().definirZoneMdi(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QMainWindow principale;
    QMdiArea* zone = new QMdiArea;
};

TEST_F(Registre, ChargeUneFoisSansAfficher)
{
    frmListe& liste = registre().fenetre<frmListe>();
    EXPECT_EQ(liste.objectName(), QStringLiteral("frmListe"));
    EXPECT_EQ(journal.chargements["frmListe"], 1);
    EXPECT_FALSE(liste.isVisible());
    // Another window fills a control: same window, no second load.
    registre().fenetre<frmListe>().texte->setText(QStringLiteral("Soleil"));
    EXPECT_EQ(&registre().fenetre<frmListe>(), &liste);
    registre().afficher(liste);
    EXPECT_TRUE(liste.isVisible());
    EXPECT_EQ(journal.chargements["frmListe"], 1);
    EXPECT_EQ(liste.texte->text(), QStringLiteral("Soleil"));
    // A child of the main window lives in its MDI area.
    ASSERT_EQ(zone->subWindowList().size(), 1);
    EXPECT_EQ(zone->subWindowList().front()->widget(), &liste);
    EXPECT_EQ(&liste.cadre(), zone->subWindowList().front());
}

TEST_F(Registre, UnEnfantABordureFixeLaGardeDansLaZone)
{
    auto* fixe = qobject_cast<QMdiSubWindow*>(&registre().afficher<frmFixe>().cadre());
    auto* libre = qobject_cast<QMdiSubWindow*>(&registre().afficher<frmListe>().cadre());
    ASSERT_NE(fixe, nullptr);
    ASSERT_NE(libre, nullptr);
    EXPECT_FALSE(fixe->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(fixe->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(fixe->windowFlags() & Qt::WindowCloseButtonHint);
    const QSize taille = fixe->size();
    fixe->resize(taille + QSize(200, 100));
    EXPECT_EQ(fixe->size(), taille);
    fixe->showMaximized();
    EXPECT_EQ(fixe->size(), taille);
    // Minimising still works, and the window comes back whole.
    fixe->showMinimized();
    EXPECT_LT(fixe->height(), taille.height());
    fixe->showNormal();
    EXPECT_EQ(fixe->size(), taille);

    // Without a choice of its own, a child gets the frame's usual buttons.
    EXPECT_TRUE(libre->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(Registre, ChargeeNeChargeJamais)
{
    EXPECT_EQ(registre().chargee<frmListe>(), nullptr);
    EXPECT_EQ(journal.chargements["frmListe"], 0);
}

TEST_F(Registre, AfficherDirectementChargeAussi)
{
    frmTable table;
    table.show();
    EXPECT_EQ(journal.chargements["frmTable"], 1);
    EXPECT_TRUE(table.estChargee());
    EXPECT_EQ(registre().chargee<frmTable>(), &table);
    EXPECT_EQ(registre().fenetresChargees().size(), 1u);
}

TEST_F(Registre, MasquerOuDechargerSelonLaFenetre)
{
    frmCiel& ciel = registre().afficher<frmCiel>();
    ciel.texte->setText(QStringLiteral("Vega"));
    // Its own close command only hides it: contents kept, no unload.
    ciel.fermer();
    EXPECT_FALSE(ciel.isVisible());
    EXPECT_EQ(registre().chargee<frmCiel>(), &ciel);
    EXPECT_EQ(journal.dechargements["frmCiel"], 0);
    registre().afficher(ciel);
    EXPECT_EQ(ciel.texte->text(), QStringLiteral("Vega"));
    EXPECT_EQ(journal.chargements["frmCiel"], 1);

    // Its close box unloads it; the next showing loads it afresh.
    EXPECT_TRUE(ciel.cadre().close());
    EXPECT_EQ(journal.dechargements["frmCiel"], 1);
    EXPECT_EQ(registre().chargee<frmCiel>(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(zone->subWindowList().isEmpty());
    frmCiel& nouvelle = registre().afficher<frmCiel>();
    EXPECT_EQ(journal.chargements["frmCiel"], 2);
    EXPECT_TRUE(nouvelle.texte->text().isEmpty());

    // A window without that choice is unloaded by its own close command.
    frmListe& liste = registre().afficher<frmListe>();
    liste.fermer();
    EXPECT_EQ(journal.dechargements["frmListe"], 1);
    EXPECT_EQ(registre().chargee<frmListe>(), nullptr);
}

TEST_F(Registre, UnRefusGardeLaFenetre)
{
    frmListe& liste = registre().afficher<frmListe>();
    journal.refusent << QStringLiteral("frmListe");
    EXPECT_FALSE(liste.cadre().close());
    liste.fermer();
    EXPECT_TRUE(liste.isVisible());
    EXPECT_EQ(registre().chargee<frmListe>(), &liste);
    EXPECT_EQ(journal.questions["frmListe"], 2);
    EXPECT_EQ(journal.dechargements["frmListe"], 0);
}

TEST_F(Registre, FermetureDeLaFenetrePrincipale)
{
    registre().afficher<frmListe>();
    registre().fenetre<frmCiel>();  // loaded, hidden: asked as well
    registre().afficher<frmTable>();
    journal.refusent << QStringLiteral("frmCiel");

    // One refusal: everything stays open and loaded, nothing unloads.
    EXPECT_FALSE(registre().demanderFermeture());
    EXPECT_EQ(journal.questions["frmCiel"], 1);
    EXPECT_EQ(registre().fenetresChargees().size(), 3u);
    EXPECT_EQ(journal.dechargements.size(), 0);
    EXPECT_TRUE(registre().chargee<frmListe>()->isVisible());

    // All agree: every child unloads; the top-level window is left to the caller.
    journal.refusent.clear();
    EXPECT_TRUE(registre().demanderFermeture());
    EXPECT_EQ(journal.dechargements["frmListe"], 1);
    EXPECT_EQ(journal.dechargements["frmCiel"], 1);
    EXPECT_EQ(journal.questions["frmTable"], 0);
    EXPECT_NE(registre().chargee<frmTable>(), nullptr);
}

TEST_F(Registre, FermetureEnDeuxTempsEnregistreApresLAccordDeTous)
{
    registre().afficher<frmListe>();  // asked first, promises a save
    registre().afficher<frmCiel>();
    journal.enregistrent << QStringLiteral("frmListe");

    // The later refusal comes before any save.
    journal.refusent << QStringLiteral("frmCiel");
    EXPECT_FALSE(registre().demanderFermeture());
    EXPECT_EQ(journal.questions["frmListe"], 1);
    EXPECT_EQ(journal.enregistrements["frmListe"], 0);
    EXPECT_EQ(journal.dechargements.size(), 0);

    // All agree, the save fails: the shut-down stops, every window stays.
    journal.refusent.clear();
    journal.echouent << QStringLiteral("frmListe");
    EXPECT_FALSE(registre().demanderFermeture());
    EXPECT_EQ(journal.enregistrements["frmListe"], 1);
    EXPECT_EQ(journal.dechargements.size(), 0);
    EXPECT_EQ(registre().fenetresChargees().size(), 2u);

    journal.echouent.clear();
    EXPECT_TRUE(registre().demanderFermeture());
    EXPECT_EQ(journal.enregistrements["frmListe"], 2);
    EXPECT_EQ(journal.enregistrements["frmCiel"], 0);
    EXPECT_EQ(journal.dechargements["frmListe"], 1);
    EXPECT_EQ(journal.dechargements["frmCiel"], 1);
}

TEST_F(Registre, FermetureSeuleEnregistrePuisDecharge)
{
    frmListe& liste = registre().afficher<frmListe>();
    journal.enregistrent << QStringLiteral("frmListe");
    journal.echouent << QStringLiteral("frmListe");
    EXPECT_FALSE(liste.cadre().close());
    EXPECT_EQ(journal.enregistrements["frmListe"], 1);
    EXPECT_EQ(registre().chargee<frmListe>(), &liste);

    journal.echouent.clear();
    EXPECT_TRUE(liste.cadre().close());
    EXPECT_EQ(journal.enregistrements["frmListe"], 2);
    EXPECT_EQ(journal.dechargements["frmListe"], 1);
}

TEST_F(Registre, ActivationDUnEnfant)
{
    frmListe& liste = registre().afficher<frmListe>();
    frmCiel& ciel = registre().afficher<frmCiel>();
    const int avant = journal.activations["frmListe"];
    zone->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(&liste.cadre()));
    EXPECT_EQ(journal.activations["frmListe"], avant + 1);
    zone->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(&ciel.cadre()));
    EXPECT_GE(journal.activations["frmCiel"], 1);

    // A top-level window, once the system made it active.
    registre().afficher<frmTable>();
    QCoreApplication::processEvents();
    EXPECT_GE(journal.activations["frmTable"], 1);
    EXPECT_EQ(journal.activations["frmListe"], avant + 1) << "children are not told of the main window's events";

    // Activated again after Shift+Tab went round it, as from the window list:
    // the keyboard is where the navigator left it, not on its last control.
    principale.activateWindow();
    QCoreApplication::processEvents();
    if (principale.isActiveWindow()) {
        QLineEdit* champ = liste.texte;
        registre().afficher(liste, *champ);
        for (int i = 0; i < 2; ++i)
            envoyerTouche(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier, QString());
        champ->setFocus(Qt::MouseFocusReason);
        zone->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(&ciel.cadre()));
        zone->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(&liste.cadre()));
        EXPECT_EQ(QApplication::focusWidget(), champ);
    }
}

TEST_F(Registre, ParNomPourLesDossiersQuiNeVoientPasLeType)
{
    registre().enregistrer(QStringLiteral("frmJournalTest"), [] { return new frmListe; });
    Fenetre* f = registre().fenetre(QStringLiteral("frmJournalTest"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), QStringLiteral("frmJournalTest"));
    EXPECT_EQ(journal.chargements["frmJournalTest"], 1);
    EXPECT_NE(f->findChild<QLineEdit*>(QStringLiteral("txtTexte")), nullptr);
    EXPECT_EQ(registre().fenetre(QStringLiteral("frmInconnue")), nullptr);
    EXPECT_TRUE(registre().decharger(QStringLiteral("frmJournalTest")));
    EXPECT_EQ(journal.dechargements["frmJournalTest"], 1);
}

TEST_F(Registre, AffichageModalJusquAuMasquage)
{
    frmTable& table = registre().fenetre<frmTable>();
    QTimer::singleShot(0, &table, [&] {
        EXPECT_TRUE(table.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &table);
        table.fermer();
    });
    registre().afficherModal(table);
    EXPECT_EQ(journal.dechargements["frmTable"], 1);
}

// A window that hides or unloads gives the keyboard back to one the navigator
// sees: the one it was opened from, else the one the frame activated last,
// else the main window. Left in the hidden window, Enter would still press
// its buttons.
TEST_F(Registre, UneFenetreQuiSeCacheRendLeClavier)
{
    principale.activateWindow();
    QCoreApplication::processEvents();
    if (!principale.isActiveWindow())
        GTEST_SKIP() << "no keyboard focus on this platform";

    enum class Sortie { Masquer, Decharger, Fermer };
    enum class Vers { Liste, Fixe, Principale };
    struct Cas {
        const char* nom;
        Fenetre& (*cachee)();  // opened from frmListe, then hidden
        Sortie sortie;
        int fermeesAvant;      // 1: frmListe closed first; 2: frmFixe too
        Vers clavier;
        bool tourArriere = false;  // Shift+Tab went round frmListe before its field was clicked again
    };
    auto ciel = []() -> Fenetre& { return registre().fenetre<frmCiel>(); };
    auto table = []() -> Fenetre& { return registre().fenetre<frmTable>(); };
    auto liste2 = []() -> Fenetre& {
        registre().enregistrer(QStringLiteral("frmListe2"), [] { return new frmListe; });
        return *registre().fenetre(QStringLiteral("frmListe2"));
    };
    const Cas cas[] = {
        {"hidden, back where it came from", ciel, Sortie::Masquer, 0, Vers::Liste},
        {"its close command hides it", ciel, Sortie::Fermer, 0, Vers::Liste},
        {"unloaded", liste2, Sortie::Decharger, 0, Vers::Liste},
        {"a top-level window hidden", table, Sortie::Fermer, 0, Vers::Liste},
        {"its origin gone, the frame's last active", ciel, Sortie::Masquer, 1, Vers::Fixe},
        {"nothing left open", ciel, Sortie::Masquer, 2, Vers::Principale},
        {"hidden, after Shift+Tab went round", ciel, Sortie::Masquer, 0, Vers::Liste, true},
        {"unloaded, after Shift+Tab went round", liste2, Sortie::Decharger, 0, Vers::Liste, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Fenetre& fixe = registre().afficher<frmFixe>();
        Fenetre& liste = registre().afficher<frmListe>();
        QLineEdit* champListe = liste.findChild<QLineEdit*>();
        QLineEdit* champFixe = fixe.findChild<QLineEdit*>();
        registre().afficher(liste, *champListe);
        if (c.tourArriere) {
            for (int i = 0; i < 2; ++i)
                envoyerTouche(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier, QString());
            champListe->setFocus(Qt::MouseFocusReason);
        }
        Fenetre& cachee = c.cachee();
        registre().afficher(cachee, *cachee.findChild<QLineEdit*>());
        QCoreApplication::processEvents();
        ASSERT_TRUE(cachee.isAncestorOf(QApplication::focusWidget()));
        if (c.fermeesAvant >= 1)
            registre().decharger(liste);
        if (c.fermeesAvant >= 2)
            registre().decharger(fixe);
        switch (c.sortie) {
        case Sortie::Masquer: registre().masquer(cachee); break;
        case Sortie::Decharger: registre().decharger(cachee); break;
        case Sortie::Fermer: cachee.fermer(); break;
        }
        QCoreApplication::processEvents();
        QWidget* clavier = QApplication::focusWidget();
        ASSERT_NE(clavier, nullptr);
        EXPECT_FALSE(cachee.isAncestorOf(clavier));
        EXPECT_TRUE(clavier->isVisible()) << clavier->objectName().toStdString();
        switch (c.clavier) {
        case Vers::Liste: EXPECT_EQ(clavier, champListe); break;
        case Vers::Fixe: EXPECT_EQ(clavier, champFixe); break;
        case Vers::Principale: EXPECT_EQ(clavier->window(), &principale); break;
        }
        registre().dechargerTout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Every box of a window selects its whole text as the keyboard arrives,
// without a word from the window: shown again, the window lands in its first
// box ready to be typed over, whichever box had the keyboard before; within
// one showing, the keyboard coming back from another window finds the box as
// it left it.
TEST_F(Registre, UneBoiteRepartAZeroAChaqueAffichage)
{
    principale.activateWindow();
    QCoreApplication::processEvents();
    if (!principale.isActiveWindow())
        GTEST_SKIP() << "no keyboard focus on this platform";
    const auto taper = [](const QString& t) {
        for (const QChar c : t) {
            QCoreApplication::processEvents();
            envoyerTouche(QApplication::focusWidget(), c.unicode(), Qt::NoModifier, QString(c));
        }
    };
    frmDeuxBoites& fenetre = registre().fenetre<frmDeuxBoites>();
    fenetre.texte->setText(QStringLiteral("47"));
    fenetre.second->setText(QStringLiteral("12.5"));
    registre().afficher(fenetre);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), fenetre.texte);
    EXPECT_EQ(fenetre.texte->selectedText(), QStringLiteral("47"));

    QTest::mouseClick(fenetre.second, Qt::LeftButton);
    taper(QStringLiteral("3"));
    EXPECT_EQ(fenetre.second->text(), QStringLiteral("3"));
    registre().afficher<frmCiel>();
    QCoreApplication::processEvents();
    zone->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(&fenetre.cadre()));
    taper(QStringLiteral("5"));
    EXPECT_EQ(fenetre.second->text(), QStringLiteral("35"));

    registre().masquer(fenetre);
    registre().afficher(fenetre);
    taper(QStringLiteral("46"));
    EXPECT_EQ(fenetre.texte->text(), QStringLiteral("46"));
    EXPECT_EQ(fenetre.second->text(), QStringLiteral("35"));

    // Shown again, the navigator clicks into the box it landed in, as he
    // would into any other, and types: his number, not the end of the old one.
    registre().masquer(fenetre);
    registre().afficher(fenetre);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), fenetre.texte);
    QTest::mouseClick(fenetre.texte, Qt::LeftButton, Qt::NoModifier,
                      QPoint(fenetre.texte->width() - 4, fenetre.texte->height() / 2));
    taper(QStringLiteral("45"));
    EXPECT_EQ(fenetre.texte->text(), QStringLiteral("45"));
    // A second click places the cursor, as in any box.
    QTest::mouseClick(fenetre.texte, Qt::LeftButton, Qt::NoModifier,
                      QPoint(fenetre.texte->width() - 4, fenetre.texte->height() / 2));
    taper(QStringLiteral("6"));
    EXPECT_EQ(fenetre.texte->text(), QStringLiteral("456"));
}

}  // namespace

#include "fenetres_test.moc"
