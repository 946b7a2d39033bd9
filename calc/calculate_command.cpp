// The Calculate command: the status route while the status panel shows, else the route of the mode.
#include "form/emi.h"
#include "loan/instalment.h"
#include "runtime/conversions.h"

namespace morvelin {

// No trap: an error goes on to the caller.
void EMI::Com_Click() {
    if (Frame3.visible) {
        statusRoute();
        return;
    }
    const Text& mode = Combo1.text();
    if (mode == EquatedInstallment)
        instalmentRoute();
    else if (mode == RateOfInterest)
        rateRoute();
    else if (mode == TotalNumberOfInstallments)
        countRoute();
    else if (mode == PrincipalAmount)
        principalRoute();
}

// Each figure the procedure needs, read strictly in turn; the first that reads 0 ends it silently.
bool EMI::guardsPass(std::initializer_list<TextBox*> fields) {
    for (TextBox* f : fields)
        if (f->strictNumber() == 0) return false;
    return true;
}

// The instalment as shown times the count.
void EMI::writeTotalPayable() { Text13.setText(totalPayable(Text6.lenientNumber(), Text3.lenientNumber())); }

void EMI::writeInterestComponent() { Text14.setText(interestComponent(Text13.lenientNumber(), Text2.lenientNumber())); }

void EMI::instalmentRoute() {
    if (!guardsPass({&Text2, &Text3, &Text4})) return;
    Com.enabled = false;
    CALCEMI();
    Com.enabled = true;
    setFocus(Com);
    // With a zero or empty rate the total stays as the procedure left it.
    if (Text5.lenientNumber() != 0) writeTotalPayable();
    writeInterestComponent();
    Command2.enabled = true;
}

void EMI::rateRoute() {
    if (!guardsPass({&Text2, &Text3, &Text4, &Text6})) return;
    Com.enabled = false;
    CalcInt();
    Com.enabled = true;
    writeTotalPayable();
    writeInterestComponent();
    Command2.enabled = true;
    setFocus(Com);
}

void EMI::countRoute() {
    if (!guardsPass({&Text2, &Text4, &Text6})) return;
    Com.enabled = false;
    try {
        TotInsta();
    } catch (...) {
        // The search traps nothing; CALCULATE must not stay disabled after its error.
        Com.enabled = true;
        throw;
    }
    Com.enabled = true;
    setFocus(Com);
    writeTotalPayable();
    writeInterestComponent();
    Command2.enabled = true;
}

void EMI::principalRoute() {
    if (!guardsPass({&Text4, &Text3, &Text6})) return;
    PrinCip();
    Com.enabled = true;
    setFocus(Com);
    writeTotalPayable();
    writeInterestComponent();
    Command2.enabled = true;
}

void EMI::statusRoute() {
    const double count = Text3.lenientNumber();
    const double number = Text1.lenientNumber();
    if (count < number) {
        message(u"You cannot check for installments more than the total number of installments", u"Error");
        Text1.setText(WholeText(0));
        Com.enabled = true;
        setFocus(Com);
        return;
    }
    AddiTionAl1();
}

}  // namespace morvelin
