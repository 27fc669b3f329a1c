Identifier  Kind       Type        Place

Square.side member     int         shapes.cpp:15
count       parameter  int         flow.c:18  in sum_even
dx          parameter  int         flow.c:49  in move
i           local      int         flow.c:20  in sum_even
n           parameter  int         flow.c:31  in classify
p           parameter  point_t *   flow.c:49  in move
point.x     member     int         flow.c:7
point.y     member     int         flow.c:8
sum         local      int         flow.c:19  in sum_even
total       static     int         flow.c:13
values      parameter  const int * flow.c:18  in sum_even
watched     global     int *       flow.c:14

12 identifiers.
