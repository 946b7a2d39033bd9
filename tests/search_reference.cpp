/*
 * Works out a missing interest rate or a missing number of instalments by computing the instalment
 * for one candidate after another until it no longer exceeds the one in Text6. CalcInt walks the
 * rate down in three nested loops of ever finer step, and TotInsta counts the instalments up from
 * 1. Both read Text6 once, after the first candidate's arithmetic, so an error in that arithmetic
 * comes first. CalcInt catches runtime errors itself; TotInsta lets them reach its caller.
 */
#include "tests/search_reference.h"

#include <cstdint>
#include <optional>

#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/float_check.h"

namespace morvelin::reference {

using namespace checked;

namespace {

constexpr double Bound = 0.000000001;

// The walk's counter is a 16-bit integer: a step beyond its range raises error 6.
std::int16_t add16(std::int16_t a, std::int16_t b) {
    const int r = a + b;
    if (r < INT16_MIN || r > INT16_MAX) [[unlikely]]
        overflow();
    return static_cast<std::int16_t>(r);
}

void message(Platform& platform, Text text, std::optional<Text> title = std::nullopt) {
    platform.showMessage(Message{std::move(text), std::move(title), std::nullopt});
}

struct Loan {
    double P;
    double m;
    double y;
};

// The payment that clears P in m * y payments at the yearly rate c: (P * c / m) / (1 - 1 / (1 + c
// / m)^(m * y)). With P 100000, m 12, y 1 and c 0.1 it gives about 8791.59.
double instalmentAt(const Loan& loan, double c) {
    const double q = div(c, loan.m);
    const double I = mul(loan.P, q);
    const double x = mul(loan.m, loan.y);
    const double b = add(div(c, loan.m), 1);
    const double w = pow(b, x);
    const double d = sub(1, div(1, w));
    return div(I, d);
}

}  // namespace

void CalcInt(EMI& window, Platform& platform) {
    try {
        window.Text5.setText(WholeText(0));
        window.Frame4.visible = true;
        platform.repaintNow();

        const double P = StrictNumber(TrimSpaces(window.Text2.text()));
        const double n = WholeNumber16(TrimSpaces(window.Text3.text()));
        const double m = StrictNumber(TrimSpaces(window.Text4.text()));
        const Loan loan{P, m, div(n, m)};
        std::optional<double> given;
        auto passes = [&](double c) {
            const double e = instalmentAt(loan, c);
            if (!given) given = StrictNumber(window.Text6.text());
            return *given >= e;
        };

        double p1 = 0;
        double p2 = 0;
        bool found = false;
        double c3 = 0;
        for (double c1 = 1; c1 >= Bound && !found; c1 = add(c1, -0.005)) {
            // The limit 0.006 stops at the last coarse rate, about 0.005, even if it does not
            // pass, so that smaller rates still get the finer loops.
            const bool stop = passes(c1) || c1 < 0.006;
            if (stop) {
                // p1 is still 0 only at the first candidate, so here a rate of 1, that is 100
                // percent, already passes.
                if (p1 == 0) {
                    message(platform,
                            u"The figures entered are incorrect. The interest percentage is either greater than or "
                            u"equal to 100 or is negative.",
                            u"Error");
                    window.Text5.setText(WholeText(0));
                    window.Frame4.visible = false;
                    return;
                }
                // Restarts one coarse step above the previous coarse rate: if 0.1 passes, p1 is
                // about 0.105 and c2 starts near 0.11.
                for (double c2 = add(LenientNumber(NumberText(p1)), 0.005); c2 >= Bound && !found;
                     c2 = add(c2, -0.0001)) {
                    if (passes(c2) || c2 < 0.0002) {
                        for (double c = add(LenientNumber(NumberText(p2)), 0.0001); c >= Bound;
                             c = add(c, -0.0000001)) {
                            if (passes(c)) {
                                found = true;
                                c3 = c;
                                break;
                            }
                        }
                    }
                    p2 = c2;
                }
            }
            p1 = c1;
        }

        window.Frame4.visible = false;
        // True when the instalments add up to exactly the principal, as 12 times 100 does for
        // 1200.
        const bool noInterest = mul(LenientNumber(window.Text3.text()), LenientNumber(window.Text6.text())) ==
                                LenientNumber(window.Text2.text());
        if (found) {
            // c3 is a fraction, so 0.1 is written as 10. Below 0.000006, which is 0.0006 percent,
            // a message takes the place of the figure.
            if (noInterest)
                window.Text5.setText(u"0");
            else if (c3 >= 0.000006)
                window.Text5.setText(NumberText(RoundDigits(mul(c3, 100), 4)));
            else
                message(platform, u"The interest percentage is extremely low. It cannot be caclulated with precision.",
                        u"Sorry");
        } else if (noInterest) {
            window.Text5.setText(u"0");
        } else {
            message(platform,
                    u"Please check that the figures entered are proper. The interest percentage is either greater "
                    u"than or equal to 100 or is extremely low (possibly negative).",
                    u"Error");
        }
    } catch (const RuntimeError& e) {
        // Other errors end the search with the panel hidden and no message.
        if (e.number() == ErrorNumber::Overflow) message(platform, u"Recheck the figures you have entered", u"Error");
        window.Frame4.visible = false;
    }
}

void TotInsta(EMI& window, Platform& platform) {
    const double P = StrictNumber(TrimSpaces(window.Text2.text()));
    const double m = StrictNumber(TrimSpaces(window.Text4.text()));
    const double i = div(StrictNumber(window.Text5.text()), 100);
    std::optional<double> given;
    // The first k that passes is the smallest one: for 100000 at 10 percent, 12 payments a year
    // and 8791.59 given, k = 11 needs about 9551.7 and k = 12 fits.
    for (std::int16_t k = 1; k <= 9999; k = add16(k, 1)) {
        const double y = div(k, m);
        const double I = mul(div(i, m), P);
        const double x = mul(y, m);
        const double b = add(div(i, m), 1);
        const double w = pow(b, x);
        const double d = sub(1, div(1, w));
        const double E = div(I, d);
        if (!given) given = StrictNumber(window.Text6.text());
        if (*given >= E) {
            window.Text3.setText(WholeText(k));
            return;
        }
    }
    message(platform,
            u"The number of installments exceed 9999. Sorry, the program cannot calculate beyond that number of "
            u"installments",
            u"Sorry");
}

}  // namespace morvelin::reference
