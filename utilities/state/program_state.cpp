/*
 * Defines the one shared record whose members the header's global references name.
 */
#include "utilities/state/program_state.h"

namespace utilities {

ProgramState gProgramState;

}  // namespace utilities
