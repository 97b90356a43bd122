/*
 * Makes a blank record, not complete and without a host bimId.
 */
#include "BimElement.hpp"

namespace Bim {

BimElement::BimElement() : BimElement(kNoKind) {}

BimElement::BimElement(UInt32 recordKind)
    : kind(recordKind), bimIdState(kBimIdNotFromHost), head{}, complete(false)
{
}

}  // namespace Bim
