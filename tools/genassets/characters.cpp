// The companions as bust-ups, one picture per expression, as the companions'
// table lists them. The figure stays in place, so a change of expression does
// not jump.
#include "Gen.h"
#include "Style.h"

using namespace style;

static gen::Later pictures([] {
    for (const auto& c : companionTable().companions)
        for (const auto& p : c.pictures) {
            const int n = c.number;
            const Expression e = expressionOf(p);
            gen::addPicture(p.id, 320, 480, [n, e](cairo_t* cr, int, int) { girl(cr, companion(n), e); });
        }
});
