#include "platform/minuterie.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A window with a clock-like widget, and a plain opaque panel that can be put
// over it; the timer is driven by hand, so that no real tick comes in between.
class Rythme : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fenetre.resize(300, 200);
        temoin = new QWidget(&fenetre);
        temoin->setGeometry(10, 10, 60, 20);
        couvercle = new QWidget(&fenetre);
        couvercle->setAutoFillBackground(true);
        couvercle->setGeometry(200, 100, 80, 60);
        minuterie.setInterval(3'600'000);
        rythmerSelonVisibilite(&minuterie, {temoin}, [this] { ++tics; });
        fenetre.show();
        QApplication::processEvents();
        minuterie.start();
    }

    void timeout()
    {
        QMetaObject::invokeMethod(&minuterie, "timeout");
    }

public:
    // Public, so that the cases of a table can reach them.
    QWidget fenetre;
    QWidget* temoin = nullptr;
    QWidget* couvercle = nullptr;
    QTimer minuterie;
    int tics = 0;
};

TEST_F(Rythme, TourneTantQueLOnVoit)
{
    timeout();
    timeout();
    EXPECT_EQ(tics, 2);
    EXPECT_TRUE(minuterie.isActive());

    // Half covered, it still shows.
    couvercle->setGeometry(0, 0, 40, 40);
    timeout();
    EXPECT_EQ(tics, 3);
    EXPECT_TRUE(minuterie.isActive());
}

// Out of sight, the first timeout stops the timer and does nothing; seen again,
// the timer runs anew with a tick at once.
TEST_F(Rythme, SArreteHorsDeVueEtReprendDesQuOnLeRevoit)
{
    const struct
    {
        const char* cas;
        std::function<void(Rythme&)> cacher;
        std::function<void(Rythme&)> montrer;
    } cas[] = {
        {"covered by a window",
         [](Rythme& r) { r.couvercle->setGeometry(0, 0, 100, 50); },
         [](Rythme& r) { r.couvercle->setGeometry(200, 100, 80, 60); }},
        {"window minimised", [](Rythme& r) { r.fenetre.showMinimized(); },
         [](Rythme& r) { r.fenetre.showNormal(); }},
        {"window hidden", [](Rythme& r) { r.fenetre.hide(); }, [](Rythme& r) { r.fenetre.show(); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        tics = 0;
        c.cacher(*this);
        QApplication::processEvents();
        timeout();
        EXPECT_EQ(tics, 0);
        EXPECT_FALSE(minuterie.isActive());

        c.montrer(*this);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(minuterie.isActive());
        EXPECT_EQ(tics, 1);
    }
}

} // namespace
