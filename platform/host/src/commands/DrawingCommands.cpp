#include "DrawingCommands.h"

namespace zarn::host {

void appendDrawingCommands(std::vector<HostCommand>& commands)
{
    commands.insert(commands.end(), {
                                        {L"LINE", lineCommand},
                                        {L"CIRCLE", circleCommand},
                                        {L"ARC", arcCommand},
                                        {L"PLINE", plineCommand},
                                        {L"POINT", pointCommand},
                                        {L"SOLID", solidCommand},
                                        {L"TRACE", traceCommand},
                                        {L"3DFACE", faceCommand},
                                        {L"ERASE", eraseCommand},
                                        {L"REGION", regionCommand},
                                        {L"LIST", listCommand},
                                        // The properties of the pick-first set, listed as LIST lists them.
                                        {L"PROPERTIES", listCommand},
                                    });
}

}  // namespace zarn::host
