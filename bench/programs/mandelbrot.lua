local size, inside = 600, 0
for row = 0, size - 1 do
  local ci = row * 2 / size - 1
  for column = 0, size - 1 do
    local cr = column * 2 / size - 1.5
    local zr, zi, steps = 0.0, 0.0, 0
    while steps < 100 and zr * zr + zi * zi <= 4 do
      zr, zi = zr * zr - zi * zi + cr, 2 * zr * zi + ci
      steps = steps + 1
    end
    if steps == 100 then inside = inside + 1 end
  end
end
print(inside // 100)
