#pragma once
// A window of the navigator shown on its own, in zone Z with the clock
// uncorrected, and its controls found by name.
#include "ephemeris/temps.h"
#include "platform/auteurs.h"
#include "platform/fenetres.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

template <class F>
class FenetreDeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fuseauCourant = 0;
        lettreFuseauCourant = QStringLiteral("Z");
        correctionHorloge = 0;
        fenetre_ = &registre().afficher<F>();
        fenetre_->activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        registre().dechargerTout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fuseauCourant = 0;
    }

public:
    // Public, so that the cases of a table can reach them.
    F& fenetre() { return *fenetre_; }
    template <class T = QWidget>
    T* w(const char* nom)
    {
        T* c = fenetre_->template findChild<T*>(QString::fromLatin1(nom));
        EXPECT_NE(c, nullptr) << nom;
        return c;
    }
    // A label's text, or an entry field's.
    QString texte(const char* nom)
    {
        if (auto* l = fenetre_->template findChild<QLabel*>(QString::fromLatin1(nom)))
            return l->text();
        return w<QLineEdit>(nom)->text();
    }
    // What the navigator typed, without going through the keys.
    void saisir(const char* nom, const QString& t) { ecrireBoite(*w<QLineEdit>(nom), t, Auteur::Navigateur); }
    void cliquer(const char* nom) { w<QPushButton>(nom)->click(); }

private:
    F* fenetre_ = nullptr;
};
