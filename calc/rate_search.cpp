// CalcInt: the yearly rate found by three nested linear passes down from 100 % a year. The result
// depends on the exact candidates, accumulated sums included, so the passes stay linear.
#include <optional>

#include "form/emi.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/float_check.h"

namespace morvelin {

using namespace checked;

namespace {

constexpr double Bound = 0.000000001;  // a pass runs while its candidate is at least this

struct Loan {
    double P;  // principal
    double m;  // instalments in one year
    double y;  // years: count / m
};

// The instalment at the yearly rate c.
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

// Handler trap: an overflow is reported; the busy overlay is hidden on every way out.
void EMI::CalcInt() {
    try {
        Text5.setText(WholeText(0));
        Frame4.visible = true;
        platform_.repaintNow();

        const double P = StrictNumber(TrimSpaces(Text2.text()));
        const double n = WholeNumber16(TrimSpaces(Text3.text()));
        const double m = StrictNumber(TrimSpaces(Text4.text()));
        const Loan loan{P, m, div(n, m)};
        // Nothing can change the instalment field while the search runs, so its text is parsed once,
        // at the first test, where a fresh read of every candidate would first fail.
        std::optional<double> given;
        auto passes = [&](double c) {
            const double e = instalmentAt(loan, c);
            if (!given) given = StrictNumber(Text6.text());
            return *given >= e;
        };

        double p1 = 0;
        double p2 = 0;
        bool found = false;
        double c3 = 0;
        for (double c1 = 1; c1 >= Bound && !found; c1 = add(c1, -0.005)) {
            const bool stop = passes(c1) || c1 < 0.006;
            if (stop) {
                if (p1 == 0) {
                    message(u"The figures entered are incorrect. The interest percentage is either greater than or "
                            u"equal to 100 or is negative.",
                            u"Error");
                    Text5.setText(WholeText(0));
                    Frame4.visible = false;
                    return;
                }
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

        Frame4.visible = false;
        const bool noInterest = mul(LenientNumber(Text3.text()), LenientNumber(Text6.text())) ==
                                LenientNumber(Text2.text());
        if (found) {
            if (noInterest)
                Text5.setText(u"0");
            else if (c3 >= 0.000006)
                Text5.setText(NumberText(RoundDigits(mul(c3, 100), 4)));
            else
                message(u"The interest percentage is extremely low. It cannot be caclulated with precision.",
                        u"Sorry");
        } else if (noInterest) {
            Text5.setText(u"0");
        } else {
            message(u"Please check that the figures entered are proper. The interest percentage is either greater "
                    u"than or equal to 100 or is extremely low (possibly negative).",
                    u"Error");
        }
    } catch (const RuntimeError& e) {
        if (e.number() == ErrorNumber::Overflow) message(u"Recheck the figures you have entered", u"Error");
        Frame4.visible = false;
    }
}

}  // namespace morvelin
