Identifier  Kind       Type  Place

LIMIT       #define    10    flow.c:3
Square.side member     int   shapes.cpp:15
point.x     member     int   flow.c:7
point.y     member     int   flow.c:8
total       static     int   flow.c:13
watched     global     int * flow.c:14

6 identifiers.
